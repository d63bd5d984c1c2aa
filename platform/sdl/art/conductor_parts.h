#pragma once

// The pieces a conductor frame is drawn from, in body coordinates of the 400 x 400 design area.

#include <cairo.h>

#include "platform/sdl/art/conductor.h"
#include "platform/sdl/art/conductor_pose.h"

namespace podium::art {

// The centre of the head before tilting and its neck pivot.
inline constexpr Point kHeadCentre = {200, 118};
inline constexpr Point kNeckPivot = {200, 170};

// conductor_head.cpp
void draw_hair_behind(cairo_t* cr, const ConductorLook& look);
void draw_head(cairo_t* cr, const ConductorLook& look, const Pose& pose);
void draw_steam(cairo_t* cr, double phase);

// conductor_figure.cpp helpers shared with the head
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace podium::art

#pragma once

// The sprite recipes: each draws one sprite in its design units on a w x h area whose origin is
// the top-left corner. The table in art_book.cpp names them.

#include <cairo.h>

namespace podium::art {

// keys.cpp
void draw_key_white(cairo_t* cr, double w, double h);
void draw_key_white_lit(cairo_t* cr, double w, double h);
void draw_key_white_pressed(cairo_t* cr, double w, double h);
void draw_key_black(cairo_t* cr, double w, double h);
void draw_key_black_lit(cairo_t* cr, double w, double h);
void draw_key_black_pressed(cairo_t* cr, double w, double h);

// notation.cpp
void draw_staff(cairo_t* cr, double w, double h);
void draw_play_line(cairo_t* cr, double w, double h);
void draw_dead_line(cairo_t* cr, double w, double h);
void draw_note_half(cairo_t* cr, double w, double h);
void draw_note_quarter(cairo_t* cr, double w, double h);
void draw_note_eighth(cairo_t* cr, double w, double h);
void draw_sharp(cairo_t* cr, double w, double h);
void draw_decor_note(cairo_t* cr, double w, double h);

// scenery.cpp
void draw_background(cairo_t* cr, double w, double h);
void draw_panel(cairo_t* cr, double w, double h);
void draw_title(cairo_t* cr, double w, double h);

// gauges.cpp
void draw_lives_frame(cairo_t* cr, double w, double h);
void draw_lives_fill(cairo_t* cr, double w, double h);
void draw_heart(cairo_t* cr, double w, double h);
void draw_progress_frame(cairo_t* cr, double w, double h);
void draw_progress_fill(cairo_t* cr, double w, double h);

// icons.cpp
void draw_icon_pause(cairo_t* cr, double w, double h);
void draw_icon_resume(cairo_t* cr, double w, double h);
void draw_icon_replay(cairo_t* cr, double w, double h);
void draw_icon_stop(cairo_t* cr, double w, double h);
void draw_icon_back(cairo_t* cr, double w, double h);
void draw_icon_settings(cairo_t* cr, double w, double h);
void draw_icon_close(cairo_t* cr, double w, double h);

// widgets.cpp
void draw_button(cairo_t* cr, double w, double h);
void draw_button_hover(cairo_t* cr, double w, double h);
void draw_button_pressed(cairo_t* cr, double w, double h);
void draw_slider_track(cairo_t* cr, double w, double h);
void draw_slider_thumb(cairo_t* cr, double w, double h);
void draw_highlight(cairo_t* cr, double w, double h);
void draw_tier_low(cairo_t* cr, double w, double h);
void draw_tier_middle(cairo_t* cr, double w, double h);
void draw_tier_hard(cairo_t* cr, double w, double h);

// instruments.cpp
void draw_inst_piano(cairo_t* cr, double w, double h);
void draw_inst_harpsichord(cairo_t* cr, double w, double h);
void draw_inst_organ(cairo_t* cr, double w, double h);

// app_icon.cpp
void draw_app_icon(cairo_t* cr, double w, double h);

// rewards.cpp
void draw_check_mark(cairo_t* cr, double w, double h);
void draw_result_star(cairo_t* cr, double w, double h);
void draw_result_wilted(cairo_t* cr, double w, double h);
void draw_tutorial_hand(cairo_t* cr, double w, double h);

}  // namespace podium::art

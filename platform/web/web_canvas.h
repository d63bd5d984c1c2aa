#pragma once

// Draws the widgets on the page's canvas through the page's drawing layer (podium_web.js):
// sprites from the build-time atlases (fill amount, tint, rotation, mirroring), the conductor's
// animation frames, label text in the game's web fonts, and blur layers, all under the alpha
// of their animators.

#include <map>
#include <string>
#include <vector>

#include "platform/web/web_view.h"

namespace podium {
class Widget;
class Sprite;
class Label;
struct WidgetLook;
}  // namespace podium

namespace podium::web {

class WebCanvas {
 public:
  WebCanvas();

  // Sizes the canvas element to its box at the device's pixel density; returns the view.
  WebView measure();
  // Clears the page's canvas and draws one whole frame.
  void draw(const std::vector<const Widget*>& widgets, const WebView& view);
  int widgets_drawn() const { return widgets_drawn_; }

 private:
  int sprite_id(const std::string& key);
  void draw_sprite(const Sprite& sprite, const WidgetLook& look, PixelRect dst);
  void draw_label(const Label& label, const WidgetLook& look, PixelRect dst, const WebView& view);

  std::map<std::string, int> ids_;  // atlas key -> the drawing layer's id, -1 when unknown
  int conductor_phases_ = 16;
  int widgets_drawn_ = 0;
};

}  // namespace podium::web

#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/sprite.h"
#include "platform/widget_look.h"

// The page's drawing layer (podium_web.js) does the canvas work.
// clang-format off
EM_JS(int, podium_js_conductor_phases, (), { return Podium.conductorPhases(); });
EM_JS(int, podium_js_sprite_id, (const char* key), { return Podium.spriteId(UTF8ToString(key)); });
EM_JS(void, podium_js_measure, (int* width, int* height, float* ratio), {
  const v = Podium.measure();
  HEAP32[width >> 2] = v.width;
  HEAP32[height >> 2] = v.height;
  HEAPF32[ratio >> 2] = v.ratio;
});
EM_JS(void, podium_js_begin, (float x, float y, float w, float h, float scale), {
  Podium.begin(x, y, w, h, scale);
});
EM_JS(void, podium_js_end, (), { Podium.end(); });
EM_JS(void, podium_js_sprite, (int id, float x, float y, float w, float h, float fill, float angle,
                               float r, float g, float b, float a), {
  Podium.sprite(id, x, y, w, h, fill, angle, r, g, b, a);
});
EM_JS(void, podium_js_rect, (float x, float y, float w, float h, float r, float g, float b,
                             float a), {
  Podium.rect(x, y, w, h, r, g, b, a);
});
EM_JS(void, podium_js_text, (const char* text, float x, float y, float w, float h, float size,
                             int bold, int align, float angle, float r, float g, float b, float a), {
  Podium.text(UTF8ToString(text), x, y, w, h, size, bold, align, angle, r, g, b, a);
});
EM_JS(void, podium_js_blur, (float x, float y, float w, float h, float alpha, float r, float g,
                             float b, float dim), {
  Podium.blur(x, y, w, h, alpha, r, g, b, dim);
});
// clang-format on

namespace podium::web {

namespace {
constexpr const char* kDefaultConductorClip = "MAnimStay";
// The dimming of a blur layer over what it softens.
constexpr float kBlurDim = 0.45f;
}  // namespace

WebCanvas::WebCanvas() : conductor_phases_(std::max(1, podium_js_conductor_phases())) {}

WebView WebCanvas::measure() {
  int width = 0;
  int height = 0;
  float ratio = 1;
  podium_js_measure(&width, &height, &ratio);
  return WebView{Letterbox(width, height), ratio > 0 ? ratio : 1};
}

int WebCanvas::sprite_id(const std::string& key) {
  auto it = ids_.find(key);
  if (it == ids_.end()) it = ids_.emplace(key, podium_js_sprite_id(key.c_str())).first;
  return it->second;
}

void WebCanvas::draw(const std::vector<const Widget*>& widgets, const WebView& view) {
  const PixelRect canvas = view.box.canvas();
  podium_js_begin(canvas.x, canvas.y, canvas.w, canvas.h, view.box.scale());
  widgets_drawn_ = 0;
  for (const Widget* widget : widgets) {
    const WidgetLook look = look_of(*widget);
    if (look.alpha <= 0.002f) continue;
    Rect r = widget->rect();
    r.bottom += look.rise;
    r.top += look.rise;
    const PixelRect dst = view.box.to_pixels(r);
    if (const auto* label = dynamic_cast<const Label*>(widget)) {
      draw_label(*label, look, dst, view);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) {
      if (sprite->blur()) {
        const Color c = look.color;
        podium_js_blur(dst.x, dst.y, dst.w, dst.h, look.alpha, c.r * 0.1f, c.g * 0.1f, c.b * 0.12f,
                       kBlurDim * look.alpha);
      } else {
        draw_sprite(*sprite, look, dst);
      }
    } else {
      continue;  // a bare hit area draws nothing
    }
    ++widgets_drawn_;
  }
  podium_js_end();
}

void WebCanvas::draw_sprite(const Sprite& sprite, const WidgetLook& look, PixelRect dst) {
  const float fill = std::min(sprite.fill_amount(), 1.0f);
  if (fill <= 0) return;
  const Color c = look.color;
  int id = -1;
  if (!look.sprite.empty()) {
    if (look.sprite.starts_with("Maestro")) {
      const auto* clips = sprite.object().get_component<ClipAnimation>();
      const bool playing = clips && !clips->current_clip().empty();
      const float phase = playing ? clips->phase() : 0.0f;
      const int index =
          static_cast<int>((phase - std::floor(phase)) * static_cast<float>(conductor_phases_)) %
          conductor_phases_;
      id = sprite_id(look.sprite + "/" + (playing ? clips->current_clip() : kDefaultConductorClip) +
                     "/" + std::to_string(index));
    } else {
      id = sprite_id(look.sprite);
    }
  }
  if (id >= 0)
    podium_js_sprite(id, dst.x, dst.y, dst.w, dst.h, fill, look.angle, c.r, c.g, c.b, look.alpha);
  else
    podium_js_rect(dst.x, dst.y, dst.w * fill, dst.h, c.r, c.g, c.b, look.alpha);
}

void WebCanvas::draw_label(const Label& label, const WidgetLook& look, PixelRect dst,
                           const WebView& view) {
  if (label.text().empty()) return;
  const float size =
      label.font_size() * std::fabs(label.object().world_scale().y) * view.box.scale();
  const Color c = look.color;
  const int align = label.align() == Label::Align::Left    ? -1
                    : label.align() == Label::Align::Right ? 1
                                                           : 0;
  podium_js_text(label.text().c_str(), dst.x, dst.y, dst.w, dst.h, size, label.bold() ? 1 : 0,
                 align, look.angle, c.r, c.g, c.b, look.alpha);
}

}  // namespace podium::web

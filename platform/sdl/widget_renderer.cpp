#include "platform/sdl/widget_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <span>
#include <string_view>

#include "platform/animation.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/scale_tween.h"
#include "platform/sdl/art_bridge.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/latency_probe.h"
#include "platform/sprite.h"
#include "platform/widget_look.h"

namespace podium::sdl {

namespace {

// The canvas behind every widget, and the dimming of a blur layer.
constexpr SDL_Color kCanvasBackground{18, 20, 28, 255};
constexpr float kBlurDim = 0.45f;
// The blur pyramid: halves of the frame down to 1/16, drawn back from the quarter.
constexpr int kBlurLevels = 4;
constexpr std::size_t kBlurDrawnLevel = 1;
constexpr const char* kDefaultConductorClip = "MAnimStay";
// Conductors smaller than this, in pixels, get no frames drawn ahead.
constexpr int kSmallConductor = 24;

Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int pixels(float extent) {
  return std::max(1, static_cast<int>(std::lround(std::fabs(extent))));
}

SDL_Rect clip_of(const Letterbox& box) {
  const PixelRect canvas = box.canvas();
  return {static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)),
          static_cast<int>(std::lround(canvas.w)), static_cast<int>(std::lround(canvas.h))};
}

// Whether a sprite drawn at dst, turned any way about its centre, misses the clip.
bool outside_clip(PixelRect dst, const SDL_Rect& clip) {
  // Turned about its centre, a rectangle stays within the circle through its corners.
  const float cx = dst.x + dst.w / 2;
  const float cy = dst.y + dst.h / 2;
  const float reach = std::hypot(dst.w, dst.h) / 2 + 1;
  return cx + reach < static_cast<float>(clip.x) || cy + reach < static_cast<float>(clip.y) ||
         cx - reach > static_cast<float>(clip.x + clip.w) ||
         cy - reach > static_cast<float>(clip.y + clip.h);
}

PixelRect drawn_rect(const Widget& widget, const WidgetLook& look, const Letterbox& box) {
  Rect r = widget.rect();
  r.bottom += look.rise;
  r.top += look.rise;
  return box.to_pixels(r);
}

// The picture a sprite is drawn with, if any: none for a plain rectangle or an empty fill.
std::optional<ArtRequest> art_of(const Sprite& sprite, const WidgetLook& look, PixelRect dst) {
  if (sprite.fill_amount() <= 0 || look.sprite.empty()) return std::nullopt;
  if (art_is_conductor(look.sprite) || look.sprite.starts_with("Maestro")) {
    const auto* clips = sprite.object().get_component<ClipAnimation>();
    const bool playing = clips && !clips->current_clip().empty();
    return ArtRequest::conductor(look.sprite,
                                 playing ? clips->current_clip() : kDefaultConductorClip,
                                 playing ? clips->phase() : 0.0f, pixels(dst.w), pixels(dst.h));
  }
  return ArtRequest::sprite(look.sprite, pixels(dst.w), pixels(dst.h));
}

TextureHandle make_target(SDL_Renderer* renderer, int w, int h) {
  TextureHandle t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(1, w), std::max(1, h)));
  if (t) {
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
  }
  return t;
}

// The index just past the one blur step, where a backdrop ends; 0 without one or with several.
std::size_t backdrop_end(const std::vector<DrawOp>& steps) {
  std::size_t end = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (steps[k].kind != DrawOp::Kind::Blur) continue;
    if (end > 0) return 0;
    end = k + 1;
  }
  return end;
}

bool starts_with(const std::vector<DrawOp>& steps, const std::vector<DrawOp>& head) {
  return steps.size() >= head.size() &&
         std::equal(head.begin(), head.end(), steps.begin(),
                    [](const DrawOp& a, const DrawOp& b) { return a.same_step(b); });
}

}  // namespace

WidgetRenderer::WidgetRenderer(SDL_Renderer* renderer, bool frame_apart)
    : renderer_(renderer), sprites_(renderer), texts_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
              std::string_view(info.name) == "software";
  on_output_ = software_ && !frame_apart;
}

namespace {

// Calls `use(sprite, request)` for each picture a draw of the widgets asks for, in order.
template <typename Use>
void for_each_art(const std::vector<const Widget*>& list, const Letterbox& box, Use use) {
  const SDL_Rect clip = clip_of(box);
  for (const Widget* widget : list) {
    const auto* sprite = dynamic_cast<const Sprite*>(widget);
    if (!sprite || sprite->blur()) continue;
    const WidgetLook look = look_of(*widget);
    if (look.alpha <= 0.002f) continue;
    const PixelRect dst = drawn_rect(*widget, look, box);
    if (outside_clip(dst, clip)) continue;
    if (std::optional<ArtRequest> art = art_of(*sprite, look, dst)) use(*sprite, *art);
  }
}

}  // namespace

std::vector<ArtRequest> WidgetRenderer::art_for(const std::vector<const Widget*>& list,
                                                const Letterbox& box) {
  std::vector<ArtRequest> requests;
  for_each_art(list, box, [&](const Sprite&, const ArtRequest& r) { requests.push_back(r); });
  return requests;
}

std::vector<ArtRequest> WidgetRenderer::conductor_frames(const std::vector<const Widget*>& list,
                                                         const Letterbox& box) {
  std::vector<ArtRequest> frames;
  for_each_art(list, box, [&](const Sprite&, const ArtRequest& shown) {
    // One a few pixels across (growing from nothing) draws its frames as it goes in no time.
    if (shown.clip.empty() || shown.width < kSmallConductor || shown.height < kSmallConductor)
      return;
    const std::string name(shown.name());
    for (int k = 0; k < SpriteCache::kConductorPhases; ++k)
      frames.push_back(ArtRequest::conductor(name, shown.clip,
                                             static_cast<float>(k) / SpriteCache::kConductorPhases,
                                             shown.width, shown.height));
  });
  return frames;
}

namespace {

// The sprite's rectangle as its scale tween's end `end` would show it, about its centre.
PixelRect at_scale(PixelRect dst, Vec3 now, Vec3 end) {
  const float fx = now.x != 0 ? end.x / now.x : 1;
  const float fy = now.y != 0 ? end.y / now.y : 1;
  const float w = dst.w * fx;
  const float h = dst.h * fy;
  return {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
}

bool under(const Object& object, const Object& panel) {
  for (const Object* o = &object; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

// A hidden sprite's pictures at its scale tween's two ends, if it has one.
template <typename Add>
void add_tween_ends(const Sprite& sprite, const WidgetLook& look, PixelRect dst, Add add) {
  const auto* tween = sprite.object().get_component<ScaleTween>();
  if (!tween) return;
  const Vec3 now = sprite.object().local_scale();
  for (const Vec3 end : {tween->from, tween->to}) {
    std::optional<ArtRequest> art = art_of(sprite, look, at_scale(dst, now, end));
    if (art && art->clip.empty()) add(std::move(*art));
  }
}

}  // namespace

std::vector<ArtRequest> WidgetRenderer::art_to_come(const std::vector<Widget*>& list,
                                                    const Letterbox& box) {
  const SDL_Rect clip = clip_of(box);
  std::vector<ArtRequest> requests;
  for (const Widget* widget : list) {
    const auto* sprite = dynamic_cast<const Sprite*>(widget);
    if (!sprite || sprite->blur()) continue;
    const bool shown = widget->object().active_in_hierarchy();
    const auto* button = widget->object().get_component<Button>();
    if (shown && !button) continue;
    WidgetLook look = look_of(*widget);
    const PixelRect dst = drawn_rect(*widget, look, box);
    if (outside_clip(dst, clip)) continue;
    const auto add = [&](const WidgetLook& l) {
      std::optional<ArtRequest> art = art_of(*sprite, l, dst);
      if (art && art->clip.empty()) requests.push_back(std::move(*art));
    };
    if (!shown) {
      add(look);
      add_tween_ends(*sprite, look, dst, [&](ArtRequest r) { requests.push_back(std::move(r)); });
    }
    if (!button) continue;
    for (const Button::State state : {Button::State::Normal, Button::State::Hover,
                                      Button::State::Pressed, Button::State::Disabled}) {
      const std::string& name = button->sprite_for(state);
      if (name.empty() || name == look.sprite) continue;
      look.sprite = name;
      add(look);
    }
  }
  return requests;
}

std::vector<ArtRequest> WidgetRenderer::art_of_panel(const std::vector<Widget*>& list,
                                                     const Object& panel, const Letterbox& box) {
  const SDL_Rect clip = clip_of(box);
  std::vector<ArtRequest> requests;
  const auto add = [&](ArtRequest r) {
    if (std::find(requests.begin(), requests.end(), r) == requests.end())
      requests.push_back(std::move(r));
  };
  for (const Widget* widget : list) {
    const auto* sprite = dynamic_cast<const Sprite*>(widget);
    if (!sprite || sprite->blur() || !under(widget->object(), panel)) continue;
    const WidgetLook look = look_of(*widget);
    const PixelRect dst = drawn_rect(*widget, look, box);
    if (outside_clip(dst, clip)) continue;
    std::optional<ArtRequest> art = art_of(*sprite, look, dst);
    if (art && art->clip.empty()) add(std::move(*art));
    add_tween_ends(*sprite, look, dst, add);
  }
  return requests;
}

void WidgetRenderer::ready_art(const std::vector<Widget*>& widgets, const Object* panel,
                               const Letterbox& box) {
  using namespace std::chrono_literals;
  if (unpacking_.valid() && unpacking_.wait_for(0s) == std::future_status::ready) {
    if (const std::optional<ArtImage> image = unpacking_.get())
      sprites_.adopt_unpacked(unpacking_request_, *image);
  }
  if (!panel || panel->active_in_hierarchy()) return;
  for (const ArtRequest& r : art_of_panel(widgets, *panel, box)) {
    if (sprites_.has_texture(r)) {
      sprites_.touch(r);
      sprites_.touch_packed(r);
    } else if (const PackedImage* packed = sprites_.packed(r); packed && !unpacking_.valid()) {
      unpacking_request_ = r;
      unpacking_ = std::async(std::launch::async, [copy = *packed] { return unpack(copy); });
    }
  }
}

void WidgetRenderer::make_art_ahead(const std::vector<Widget*>& widgets, const Letterbox& box) {
  if (art_ahead_calls_++ % kArtAheadEvery == 0)
    screen_ahead_.keep(art_to_come(widgets, box), sprites_);
  else
    screen_ahead_.collect(sprites_);
}

void WidgetRenderer::prepare_art(const std::vector<const Widget*>& list, const Letterbox& box) {
  conductor_ahead_.keep(conductor_frames(list, box), sprites_);
  const std::vector<ArtRequest> wanted = art_for(list, box);
  // Only a name's first picture of the frame: the cache decides on the others once it has it.
  std::set<std::string_view> seen;
  std::vector<ArtRequest> fresh;
  for (const ArtRequest& r : wanted)
    if (seen.insert(r.key).second && sprites_.would_draw(r)) fresh.push_back(r);
  if (fresh.size() < 2) return;  // a single picture is drawn where it is drawn
  adopt_art(wanted, ArtBatch(std::move(fresh)).take());
}

void WidgetRenderer::adopt_art(const std::vector<ArtRequest>& wanted,
                               std::vector<ArtBatch::Drawn> drawn) {
  // In drawing order, each asked for as the draw would ask the cache.
  for (const ArtRequest& r : wanted) {
    if (!sprites_.would_draw(r)) continue;
    const auto it = std::find_if(drawn.begin(), drawn.end(),
                                 [&](const ArtBatch::Drawn& d) { return d.request == r; });
    if (it != drawn.end()) sprites_.adopt(r, std::move(it->straight));
  }
}

bool WidgetRenderer::draw(const Runtime& runtime, const Letterbox& box) {
  return draw(runtime.widgets_in_drawing_order(), box);
}

bool WidgetRenderer::draw(const std::vector<const Widget*>& list, const Letterbox& box) {
  clip_ = clip_of(box);

  // The steps first: the caches may make textures, which is best done before any drawing.
  steps_.clear();
  widgets_drawn_ = 0;
  for (const Widget* widget : list) {
    const WidgetLook look = look_of(*widget);
    if (look.alpha <= 0.002f) continue;
    const PixelRect dst = drawn_rect(*widget, look, box);
    if (const auto* label = dynamic_cast<const Label*>(widget)) {
      add_label(*label, look, dst, box);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) {
      if (sprite->blur())
        add_blur(look, dst);
      else if (outside_clip(dst, clip_))
        continue;  // wholly off the canvas: nothing of it would show, nor need its art
      else
        add_sprite(*sprite, look, dst);
    } else {
      continue;  // a bare hit area draws nothing
    }
    ++widgets_drawn_;
  }

  const bool any_blur = std::any_of(steps_.begin(), steps_.end(),
                                    [](const DrawOp& op) { return op.kind == DrawOp::Kind::Blur; });

  bool changed = true;
  if (!prepare_frame(box)) {
    // No frame can be kept: everything straight onto the output, every time.
    into_ = nullptr;
    SDL_SetRenderTarget(renderer_, into_);
    first_ = 0;
    shown_parts_.clear();
    draw_whole(box, 0, false);
    pixels_drawn_ = static_cast<std::int64_t>(box.pixel_width()) * box.pixel_height();
  } else {
    const std::size_t backdrop = backdrop_end(steps_);
    if (backdrop == 0) backdrop_steps_.clear();
    if (!any_blur) backdrop_.reset();
    const bool over_backdrop =
        backdrop > 0 && backdrop_ && frame_valid_ && backdrop_steps_.size() == backdrop &&
        starts_with(steps_, backdrop_steps_) && starts_with(drawn_, backdrop_steps_);
    first_ = over_backdrop ? backdrop : 0;
    Damage damage{true, {}};
    if (frame_valid_ && (over_backdrop || backdrop == 0))
      damage = find_damage(std::span(drawn_).subspan(first_), std::span(steps_).subspan(first_),
                           clip_, software_);
    into_ = frame_.get();
    SDL_SetRenderTarget(renderer_, into_);
    if (damage.whole) {
      if (over_backdrop)
        draw_over_backdrop();
      else
        draw_whole(box, backdrop, any_blur);
      pixels_drawn_ = static_cast<std::int64_t>(frame_width_) * frame_height_;
    } else {
      pixels_drawn_ = 0;
      for (const SDL_Rect& part : damage.rects) {
        draw_part(part);
        pixels_drawn_ += static_cast<std::int64_t>(part.w) * part.h;
      }
    }
    frame_valid_ = true;
    changed = !damage.none();
    if (changed && software_ && !damage.whole)  // the output keeps the rest
      show_parts(damage.rects);
    else if (changed)
      show();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawn_.swap(steps_);
  sprites_.end_frame();
  texts_.end_frame();
  return changed;
}

void WidgetRenderer::show() {
  shown_parts_.clear();
  if (!frame_ || !frame_valid_) return;  // drawn on the output itself, or not at all
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
}

void WidgetRenderer::show_parts(const std::vector<SDL_Rect>& parts) {
  shown_parts_ = parts;
  if (!frame_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const SDL_Rect& part : parts) SDL_RenderCopy(renderer_, frame_.get(), &part, &part);
}

void WidgetRenderer::present(bool whole) {
  // SDL's software renderer draws into the window's own pixels, which stay as they are between
  // frames: only the parts drawn again need to go to the screen.
  if (!whole && software_ && !shown_parts_.empty()) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window && SDL_RenderFlush(renderer_) == 0 &&
        SDL_UpdateWindowSurfaceRects(window, shown_parts_.data(),
                                     static_cast<int>(shown_parts_.size())) == 0)
      return;
  }
  SDL_RenderPresent(renderer_);
}

void WidgetRenderer::draw_whole(const Letterbox& box, std::size_t backdrop_end, bool any_blur) {
  // Drawn on the output itself, a frame with a blur layer is drawn in the backdrop's texture
  // up to the layer (all of it with several layers), for the blur to read.
  // A blur is only made in a whole frame (a part drawn again under a layer has its backdrop),
  // so its levels (a third of a frame of pixels) live only as long as this draw.
  if (any_blur) prepare_blur_levels();
  if (on_output_ && any_blur) {
    if (!backdrop_) backdrop_ = make_target(renderer_, frame_width_, frame_height_);
    if (backdrop_) {
      into_ = backdrop_.get();
      SDL_SetRenderTarget(renderer_, into_);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const bool bars =
      clip_.x > 0 || clip_.y > 0 || clip_.w < box.pixel_width() || clip_.h < box.pixel_height();
  // Black bars beside the canvas; without them a clear paints the canvas, sparing the
  // graphics driver a pass over every pixel (and, in a software one, a shader of its own).
  if (bars)
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  else
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b,
                           kCanvasBackground.a);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip_);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b,
                           kCanvasBackground.a);
    SDL_RenderFillRect(renderer_, &clip_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (std::size_t k = 0; k < steps_.size(); ++k) {
    run(steps_[k], true);
    if (k + 1 == backdrop_end) keep_backdrop(backdrop_end);
  }
  if (on_output_ && into_) move_to_output();
  blur_levels_.clear();
}

void WidgetRenderer::move_to_output() {
  SDL_Texture* drawn = into_;
  into_ = nullptr;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, drawn, nullptr, nullptr);
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void WidgetRenderer::keep_backdrop(std::size_t end) {
  backdrop_steps_.clear();
  if (on_output_) {
    // The picture so far is in the backdrop already; the rest is drawn on the output.
    if (!into_ || into_ != backdrop_.get()) return;
    move_to_output();
  } else {
    if (!into_) return;
    if (!backdrop_) backdrop_ = make_target(renderer_, frame_width_, frame_height_);
    if (!backdrop_) return;
    SDL_SetRenderTarget(renderer_, backdrop_.get());
    SDL_RenderCopy(renderer_, into_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, into_);
    SDL_RenderSetClipRect(renderer_, &clip_);
  }
  backdrop_steps_.assign(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(end));
}

void WidgetRenderer::draw_over_backdrop() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, backdrop_.get(), nullptr, nullptr);
  SDL_RenderSetClipRect(renderer_, &clip_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (std::size_t k = first_; k < steps_.size(); ++k) run(steps_[k], false);
}

void WidgetRenderer::draw_part(const SDL_Rect& part) {
  SDL_RenderSetClipRect(renderer_, &part);
  if (first_ > 0) {
    SDL_RenderCopy(renderer_, backdrop_.get(), &part, &part);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b,
                           kCanvasBackground.a);
    SDL_RenderFillRect(renderer_, &part);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (std::size_t k = first_; k < steps_.size(); ++k)
    if (SDL_HasIntersection(&steps_[k].bounds, &part)) run(steps_[k], false);
}

void WidgetRenderer::run(const DrawOp& op, bool make_blur_now) {
  switch (op.kind) {
    case DrawOp::Kind::Copy: {
      SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
      SDL_SetTextureAlphaMod(op.texture, op.color.a);
      if (opaque_texture(op.texture)) {
        // A backdrop covering what lies below needs no blending, the software renderer's
        // dearest part of a copy.
        const bool covers = op.angle == 0 && op.flip == SDL_FLIP_NONE && op.color.r == 255 &&
                            op.color.g == 255 && op.color.b == 255 && op.color.a == 255;
        SDL_SetTextureBlendMode(op.texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      }
      if (op.angle == 0 && op.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
      } else {
        const SDL_FPoint centre{op.dst.w / 2, op.dst.h / 2};
        SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &centre, op.flip);
      }
      return;
    }
    case DrawOp::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRectF(renderer_, &op.dst);
      return;
    case DrawOp::Kind::Blur: {
      const auto dim = [&](const SDL_FRect* where) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, op.dim.r, op.dim.g, op.dim.b, op.dim.a);
        SDL_RenderFillRectF(renderer_, where);
      };
      // Without a picture below to blur, the layer only dims.
      if (blur_levels_.empty() || (make_blur_now && !into_)) return dim(&op.dst);
      if (make_blur_now) make_blur();
      SDL_Texture* blurred = blur_levels_[kBlurDrawnLevel].get();
      int sw = 0, sh = 0;
      SDL_QueryTexture(blurred, nullptr, nullptr, &sw, &sh);
      const float fx = static_cast<float>(sw) / static_cast<float>(frame_width_);
      const float fy = static_cast<float>(sh) / static_cast<float>(frame_height_);
      const SDL_Rect src{static_cast<int>(op.dst.x * fx), static_cast<int>(op.dst.y * fy),
                         std::max(1, static_cast<int>(std::ceil(op.dst.w * fx))),
                         std::max(1, static_cast<int>(std::ceil(op.dst.h * fy)))};
      // The blurred picture is opaque: a layer wholly shown covers what lies below, so it is
      // dimmed where it is small and copied without blending, which spares SDL's software
      // renderer two passes over the layer's pixels (and a picture of its size made apart).
      const bool covers = op.color.a == 255;
      if (covers) {
        SDL_SetRenderTarget(renderer_, blurred);
        SDL_RenderSetClipRect(renderer_, nullptr);
        dim(nullptr);
        SDL_SetRenderTarget(renderer_, into_);
        SDL_RenderSetClipRect(renderer_, &clip_);
      }
      SDL_SetTextureBlendMode(blurred, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(blurred, op.color.a);
      SDL_RenderCopyF(renderer_, blurred, &src, &op.dst);
      SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_NONE);
      if (!covers) dim(&op.dst);
      return;
    }
  }
}

void WidgetRenderer::make_blur() {
  // Down the pyramid by halves (each step a 2 x 2 average) and back up two levels: drawn
  // stretched over the layer, a wide, smooth blur for a few small copies.
  SDL_Texture* from = into_;
  for (const TextureHandle& level : blur_levels_) {
    SDL_SetRenderTarget(renderer_, level.get());
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    from = level.get();
  }
  for (std::size_t k = blur_levels_.size() - 1; k > kBlurDrawnLevel; --k) {
    SDL_SetRenderTarget(renderer_, blur_levels_[k - 1].get());
    SDL_RenderCopy(renderer_, blur_levels_[k].get(), nullptr, nullptr);
  }
  SDL_SetRenderTarget(renderer_, into_);
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void WidgetRenderer::add_sprite(const Sprite& sprite, const WidgetLook& look, PixelRect dst) {
  const float fill = sprite.fill_amount();
  if (fill <= 0) return;
  Color tint = look.color;
  tint.a = look.alpha;
  if (look.sprite.empty()) {
    add_fill({dst.x, dst.y, dst.w * fill, dst.h}, tint);
    return;
  }
  const std::optional<ArtRequest> art = art_of(sprite, look, dst);
  SDL_Texture* texture = art ? sprites_.texture(*art) : nullptr;
  if (texture)
    add_copy(texture, dst, fill, look.angle, tint);
  else
    add_fill({dst.x, dst.y, dst.w * fill, dst.h}, tint);
}

TextTexture WidgetRenderer::label_text(const Label& label, PixelRect dst, const Letterbox& box) {
  return label_text(label, label.text(), dst, box);
}

TextTexture WidgetRenderer::label_text(const Label& label, const std::string& shown, PixelRect dst,
                                       const Letterbox& box) {
  const float size = label.font_size() * std::fabs(label.object().world_scale().y) * box.scale();
  TextTexture text = texts_.text(shown, pixels(size), label.bold());
  if (!text.texture) return text;
  // A text wider than its label goes on two lines when the label is tall enough for them.
  if (text.width > 0 && static_cast<float>(text.width) > dst.w &&
      static_cast<float>(2 * text.height) <= dst.h) {
    const TextTexture wrapped =
        texts_.text(shown, pixels(size), label.bold(), static_cast<int>(dst.w));
    if (wrapped.texture && static_cast<float>(wrapped.height) <= dst.h) text = wrapped;
  }
  return text;
}

void WidgetRenderer::make_text_ahead(const Label& label, const std::string& text,
                                     const Letterbox& box) {
  label_text(label, text, drawn_rect(label, look_of(label), box), box);
}

bool WidgetRenderer::make_texts_ahead(const std::vector<Widget*>& widgets, const Letterbox& box,
                                      std::uint64_t deadline_ns) {
  // In creation order, from where the last call stopped; each text made is one step.
  for (std::size_t n = 0; n < widgets.size(); ++n) {
    if (text_ahead_next_ >= widgets.size()) text_ahead_next_ = 0;
    const Widget* widget = widgets[text_ahead_next_++];
    const auto* label = dynamic_cast<const Label*>(widget);
    if (!label || label->text().empty()) continue;
    const std::uint64_t made = texts_.made_count();
    label_text(*label, drawn_rect(*widget, look_of(*widget), box), box);
    if (texts_.made_count() != made && steady_ns() >= deadline_ns) return false;
  }
  return true;
}

void WidgetRenderer::add_label(const Label& label, const WidgetLook& look, PixelRect dst,
                               const Letterbox& box) {
  if (label.text().empty()) return;
  TextTexture text = label_text(label, dst, box);
  if (!text.texture) return;
  // A text wider than its label is drawn smaller rather than running over its neighbours.
  const float fit = text.width > 0 && dst.w > 0 && static_cast<float>(text.width) > dst.w
                        ? dst.w / static_cast<float>(text.width)
                        : 1.0f;
  const auto w = static_cast<float>(text.width) * fit;
  const auto h = static_cast<float>(text.height) * fit;
  float x = dst.x + (dst.w - w) / 2;
  if (label.align() == Label::Align::Left) x = dst.x;
  if (label.align() == Label::Align::Right) x = dst.x + dst.w - w;
  Color tint = look.color;
  tint.a = look.alpha;
  add_copy(text.texture, {x, dst.y + (dst.h - h) / 2, w, h}, 1, look.angle, tint);
}

void WidgetRenderer::add_blur(const WidgetLook& look, PixelRect dst) {
  DrawOp blur;
  blur.kind = DrawOp::Kind::Blur;
  blur.color = {255, 255, 255, to_byte(look.alpha)};
  const Color c = look.color;
  blur.dim = {to_byte(c.r * 0.1f), to_byte(c.g * 0.1f), to_byte(c.b * 0.12f),
              to_byte(kBlurDim * look.alpha)};
  push(blur, {dst.x, dst.y, dst.w, dst.h}, 0);
}

void WidgetRenderer::add_copy(SDL_Texture* texture, PixelRect dst, float fill, float angle,
                              Color color) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  fill = std::min(fill, 1.0f);
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.texture = texture;
  op.src = {0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
  int flip = SDL_FLIP_NONE;
  if (dst.w < 0) {
    dst.x += dst.w;
    dst.w = -dst.w;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
    flip |= SDL_FLIP_VERTICAL;
  }
  op.flip = static_cast<SDL_RendererFlip>(flip);
  op.color = {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
  push(op, {dst.x, dst.y, dst.w * fill, dst.h}, -angle);
}

void WidgetRenderer::add_fill(PixelRect dst, Color color) {
  if (dst.w < 0) {
    dst.x += dst.w;
    dst.w = -dst.w;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.color = {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
  push(op, {dst.x, dst.y, dst.w, dst.h}, 0);
}

void WidgetRenderer::push(DrawOp op, const SDL_FRect& dst, double angle) {
  op.dst = dst;
  op.angle = angle;
  op.bounds = step_bounds(dst, angle, clip_);
  // A step that touches no pixel of the canvas changes nothing.
  if (op.bounds.w > 0 && op.bounds.h > 0) steps_.push_back(op);
}

bool WidgetRenderer::prepare_frame(const Letterbox& box) {
  const int w = box.pixel_width();
  const int h = box.pixel_height();
  if (on_output_) {
    if (w != frame_width_ || h != frame_height_) {
      frame_valid_ = false;
      blur_levels_.clear();
      backdrop_.reset();
      backdrop_steps_.clear();
      frame_width_ = w;
      frame_height_ = h;
    }
    return true;
  }
  if (frame_ && w == frame_width_ && h == frame_height_) return true;
  frame_valid_ = false;
  blur_levels_.clear();
  backdrop_.reset();
  backdrop_steps_.clear();
  frame_ = make_target(renderer_, w, h);
  frame_width_ = frame_ ? w : 0;
  frame_height_ = frame_ ? h : 0;
  return frame_ != nullptr;
}

bool WidgetRenderer::prepare_blur_levels() {
  if (!blur_levels_.empty()) return true;
  for (int k = 1; k <= kBlurLevels; ++k) {
    blur_levels_.push_back(make_target(renderer_, frame_width_ >> k, frame_height_ >> k));
    if (!blur_levels_.back()) {
      blur_levels_.clear();
      return false;
    }
  }
  return true;
}

}  // namespace podium::sdl

#pragma once

// Draws the scene's active widgets in drawing order onto an SDL renderer through the
// letterbox: sprites from the art (fill amount, tint, rotation), the conductor's animation
// frames, label text and blur layers, all under the alpha of their animators. Each frame is
// first written down as drawing steps; only the parts where they differ from the last frame's
// are drawn again (see damage.h).

#include <SDL.h>

#include <cstdint>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/letterbox.h"
#include "platform/math.h"
#include "platform/sdl/art_ahead.h"
#include "platform/sdl/art_batch.h"
#include "platform/sdl/draw_op.h"
#include "platform/sdl/screen_art_ahead.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/widget_look.h"

namespace podium {
class Runtime;
class Widget;
class Object;
class Sprite;
class Label;
}  // namespace podium

namespace podium::sdl {

class WidgetRenderer {
 public:
  // Where the output keeps its pixels between frames (SDL's software renderer), the frame is
  // drawn on the output itself; with `frame_apart`, in a texture of its own all the same.
  explicit WidgetRenderer(SDL_Renderer* renderer, bool frame_apart = false);

  // Brings the output up to one whole frame (the caller presents it): only the parts where
  // something changed since the last frame are drawn again, into a frame kept for that.
  // Returns false when nothing changed; the output is then left as it is.
  bool draw(const Runtime& runtime, const Letterbox& box);
  // The same with the widgets already in drawing order.
  bool draw(const std::vector<const Widget*>& widgets, const Letterbox& box);
  // Copies the kept frame to the output again (for a present after the window was uncovered).
  void show();
  // Shows the output on the screen: only the parts drawn again in the last frame where the
  // renderer keeps the window's pixels, unless `whole` (or nothing tells which parts).
  void present(bool whole);
  // Forgets the kept frame: the next one is drawn whole (after the renderer lost its targets).
  void invalidate() { frame_valid_ = false; }

  // The pictures of the art a draw of these widgets through this letterbox asks for, in
  // drawing order.
  static std::vector<ArtRequest> art_for(const std::vector<const Widget*>& widgets,
                                         const Letterbox& box);
  // Every frame of the clip each conductor a draw of these widgets shows is playing, at the
  // size it is shown at: the pictures its animation will ask for (none for a tiny one). Only
  // the clip playing: all of a conductor's clips would hold three times the memory.
  static std::vector<ArtRequest> conductor_frames(const std::vector<const Widget*>& widgets,
                                                  const Letterbox& box);
  // Draws ahead, side by side, the pictures the next draw of these widgets would draw one
  // after another (a screen opening asks for many at once); the draw then finds them made.
  // The other frames of the conductors' clips are drawn on worker threads meanwhile, for the
  // frames to come.
  void prepare_art(const std::vector<const Widget*>& widgets, const Letterbox& box);
  // Waits for the conductors' frames under way and hands them to the cache.
  void finish_art_ahead() { conductor_ahead_.finish(sprites_); }
  // Pictures drawn elsewhere for a draw that asks for `wanted` (art_for's list): each one the
  // draw would draw becomes its texture instead, the others are dropped.
  void adopt_art(const std::vector<ArtRequest>& wanted, std::vector<ArtBatch::Drawn> drawn);

  // Makes the label texts of these widgets (every screen's, shown or not) ahead of the draws
  // that will show them, and keeps those made from going stale; stops once a text made ends
  // past the deadline (steady clock), to go on from there at the next call. True once every
  // text is made.
  bool make_texts_ahead(const std::vector<Widget*>& widgets, const Letterbox& box,
                        std::uint64_t deadline_ns);

  // The pictures of the art these widgets may ask for soon, through this letterbox at the
  // sizes they stand at: those of the widgets not shown now (every screen's) and those of
  // every state of each button (a pointer resting on it swaps its picture). Conductors aside:
  // their frames are drawn ahead once they show.
  static std::vector<ArtRequest> art_to_come(const std::vector<Widget*>& widgets,
                                             const Letterbox& box);
  // Draws ahead, on a worker thread, the pictures art_to_come names and keeps them packed, so a
  // screen opens without drawing its art; never waits. The widgets are looked over
  // every kArtAheadEvery calls; finished pictures are handed to the cache at every call.
  void make_art_ahead(const std::vector<Widget*>& widgets, const Letterbox& box);
  static constexpr int kArtAheadEvery = 30;
  bool art_ahead_busy() const { return screen_ahead_.busy(); }

  // The pictures the widgets under `panel` (the screen likely to open next) are drawn with as
  // it opens: each one's as it stands and, for a picture that grows or shrinks as it opens,
  // those of its tween's two ends (art_to_come names them too, for a hidden panel).
  static std::vector<ArtRequest> art_of_panel(const std::vector<Widget*>& widgets,
                                              const Object& panel, const Letterbox& box);
  // Makes art_of_panel's pictures into textures before the panel opens, from the packed
  // copies make_art_ahead keeps: one at a time unpacked on a worker thread, made into its
  // texture at a later call, and kept while this is called (a few frames apart at most), so
  // the frame the panel opens in finds them made. With no panel, nothing more is made and
  // those made go as any texture does. Never waits.
  void ready_art(const std::vector<Widget*>& widgets, const Object* panel, const Letterbox& box);
  bool art_ready_busy() const { return unpacking_.valid(); }
  // Makes the texture the label would be drawn with once given `text` (shown or not).
  void make_text_ahead(const Label& label, const std::string& text, const Letterbox& box);

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }
  // Sprite names drawn as plain rectangles because the art has no picture for them.
  const std::set<std::string>& missing_sprites() const { return sprites_.missing(); }
  const std::set<std::string>& missing_fonts() const { return texts_.missing_fonts(); }
  int widgets_drawn() const { return widgets_drawn_; }
  // Output pixels drawn again in the last frame (the whole output when drawn whole).
  std::int64_t pixels_drawn() const { return pixels_drawn_; }

 private:
  void add_sprite(const Sprite& sprite, const WidgetLook& look, PixelRect dst);
  void add_label(const Label& label, const WidgetLook& look, PixelRect dst, const Letterbox& box);
  // The texture the label is drawn with at dst, made now when the cache has none.
  TextTexture label_text(const Label& label, PixelRect dst, const Letterbox& box);
  // The same with another text than the label's own.
  TextTexture label_text(const Label& label, const std::string& shown, PixelRect dst,
                         const Letterbox& box);
  void add_blur(const WidgetLook& look, PixelRect dst);
  void add_copy(SDL_Texture* texture, PixelRect dst, float fill, float angle, Color color);
  void add_fill(PixelRect dst, Color color);
  void push(DrawOp op, const SDL_FRect& dst, double angle);

  void draw_whole(const Letterbox& box, std::size_t backdrop_end, bool any_blur);
  void move_to_output();
  void draw_over_backdrop();
  void draw_part(const SDL_Rect& part);
  void show_parts(const std::vector<SDL_Rect>& parts);
  void keep_backdrop(std::size_t end);
  void run(const DrawOp& op, bool make_blur);
  void make_blur();
  bool prepare_frame(const Letterbox& box);
  bool prepare_blur_levels();

  SDL_Renderer* renderer_;
  bool software_ = false;   // SDL's own renderer: the output keeps its pixels, clipping moves
                            // stretched copies
  bool on_output_ = false;  // the frame is drawn on the output, not in frame_
  SpriteCache sprites_;
  ArtAhead conductor_ahead_;
  ScreenArtAhead screen_ahead_;
  int art_ahead_calls_ = 0;
  // The picture ready_art unpacks now, and its pixels to come.
  ArtRequest unpacking_request_;
  std::future<std::optional<ArtImage>> unpacking_;
  std::size_t text_ahead_next_ = 0;  // the widget make_texts_ahead goes on from
  TextCache texts_;
  // The last frame, kept to draw the next one over (unless on the output), and the steps it
  // was drawn with; into_ is what is being drawn into now (nullptr: the output).
  TextureHandle frame_;
  SDL_Texture* into_ = nullptr;
  bool frame_valid_ = false;
  int frame_width_ = 0;
  int frame_height_ = 0;
  std::vector<DrawOp> drawn_;
  std::vector<DrawOp> steps_;
  // The parts copied to the output in the last frame; none when it was copied whole.
  std::vector<SDL_Rect> shown_parts_;
  // Under a blur layer's frame: the picture up to and with the layer, and its steps. While
  // they stay the same, the frame is drawn again from here (steps from first_ on).
  TextureHandle backdrop_;
  std::vector<DrawOp> backdrop_steps_;
  std::size_t first_ = 0;
  // Blur layers read the frame halved, quartered, ... (drawn from the quarter); made for a
  // whole frame with a blur layer and let go after it.
  std::vector<TextureHandle> blur_levels_;
  SDL_Rect clip_{};
  int widgets_drawn_ = 0;
  std::int64_t pixels_drawn_ = 0;
};

}  // namespace podium::sdl

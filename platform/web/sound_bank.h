#pragma once

// The game's sounds in the page. Every clip the site holds is registered with the resource
// loader at start-up, still empty; the pack holding a clip (an instrument, the conductor's
// voices, the interface sounds) is fetched and decoded by the browser the first time the game
// holds one of its clips, so an instrument is downloaded only once it is chosen. An empty clip
// starts no voice, so a sound asked for before its pack arrives is skipped.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace podium {
class Resources;
}

namespace podium::web {

class SoundBank {
 public:
  // `index` lists the site's clips, one "pack<TAB>clip path" a line.
  SoundBank(Resources& resources, const std::string& index);

  // After each frame: asks for the packs the game started to hold.
  void request_held_packs();
  // Called by the page's layer with a decoded clip (interleaved samples).
  void deliver(const std::string& path, int channels, int rate, const float* samples,
               std::size_t frames);

  std::size_t clip_count() const { return clips_.size(); }
  std::size_t loaded_count() const { return loaded_; }

 private:
  struct Pack {
    bool requested = false;
    std::vector<std::shared_ptr<AudioClip>> clips;
  };
  std::map<std::string, Pack> packs_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::size_t loaded_ = 0;
};

}  // namespace podium::web

#pragma once

#include "melody/melody_catalogue.h"

namespace podium {

// The badge sprite of a tier.
inline const char* tier_sprite(MelodyTier tier) {
  switch (tier) {
    case MelodyTier::Low:
      return "tier_low";
    case MelodyTier::Middle:
      return "tier_middle";
    case MelodyTier::Hard:
      return "tier_hard";
  }
  return "tier_low";
}

}  // namespace podium

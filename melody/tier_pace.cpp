#include "melody/tier_pace.h"

namespace podium {

TierPace tier_pace(MelodyTier tier) {
  switch (tier) {
    case MelodyTier::Low:
      return {0.60f, 0.30f, 40, 120};
    case MelodyTier::Middle:
      return {0.45f, 0.22f, 60, 150};
    case MelodyTier::Hard:
      return {0.30f, 0.15f, 60, 180};
  }
  return {};
}

float tier_strip_speed(MelodyTier tier) {
  switch (tier) {
    case MelodyTier::Low:
      return 145;
    case MelodyTier::Middle:
      return 150;
    case MelodyTier::Hard:
      return 170;
  }
  return 145;
}

std::string_view tier_conductor(MelodyTier tier) {
  switch (tier) {
    case MelodyTier::Low:
      return "Maestro1";
    case MelodyTier::Middle:
      return "Maestro2";
    case MelodyTier::Hard:
      return "Maestro3";
  }
  return "Maestro1";
}

}  // namespace podium

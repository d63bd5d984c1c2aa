// The summary line of `podium play`, written with nlohmann-json in a fixed field order.
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/bots/play_session.h"

namespace podium {

namespace {
// Seconds to the microsecond, so the line does not show the float sums' last digits.
double microseconds(double seconds) {
  return std::round(seconds * 1e6) / 1e6;
}
}  // namespace

std::string PlayReport::to_json() const {
  nlohmann::ordered_json json;
  json["melody"] = melody;
  json["instrument"] = instrument;
  json["bot"] = bot;
  json["result"] = result;
  json["groups"] = groups;
  json["hits"] = hits;
  json["misses"] = misses;
  json["wrong_presses"] = wrong_presses;
  json["fixed_steps"] = fixed_steps;
  json["sim_seconds"] = microseconds(sim_seconds);
  json["wall_seconds"] = microseconds(wall_seconds);
  json["completion_stored"] = completion_stored;
  json["faults"] = faults;
  json["prefs_saved"] = prefs_saved;
  if (!error.empty()) json["error"] = error;
  // Invalid UTF-8 in a title or message is replaced rather than thrown over.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace podium

#include "platform/web/web_probe.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/label.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "platform/widget_look.h"

extern "C" EMSCRIPTEN_KEEPALIVE char* podium_web_widgets(const podium::Runtime* runtime) {
  const std::string text = podium::web::describe_widgets(*runtime);
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

extern "C" EMSCRIPTEN_KEEPALIVE int podium_web_stored_int(podium::Runtime* runtime,
                                                          const char* key) {
  return podium::web::stored_int(*runtime, key);
}

namespace podium::web {

namespace {
std::string json_string(const std::string& text) {
  std::string q = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      q += escaped;
    } else {
      q += c;
    }
  }
  return q + '"';
}
}  // namespace

std::string describe_widgets(const Runtime& runtime) {
  std::string out = "[";
  bool first = true;
  for (const Widget* w : runtime.widgets_in_drawing_order()) {
    const WidgetLook look = look_of(*w);
    const Rect r = w->rect();
    std::string text;
    if (const auto* label = dynamic_cast<const Label*>(w)) text = label->text();
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  ",\"left\":%.1f,\"bottom\":%.1f,\"right\":%.1f,\"top\":%.1f,\"alpha\":%.3f,"
                  "\"depth\":%d,\"hits\":%s}",
                  r.left, r.bottom, r.right, r.top, look.alpha, w->depth(),
                  w->raycast_target() ? "true" : "false");
    out += first ? "" : ",";
    first = false;
    out += "{\"name\":" + json_string(w->object().name()) +
           ",\"parent\":" + json_string(w->object().parent() ? w->object().parent()->name() : "") +
           ",\"sprite\":" + json_string(look.sprite) + ",\"text\":" + json_string(text) + numbers;
  }
  return out + "]";
}

int stored_int(Runtime& runtime, const std::string& key) {
  return runtime.preferences().get_int(key);
}

}  // namespace podium::web

#pragma once

#include <string>

#include "platform/widget.h"

namespace podium {

// A line of text.
class Label : public Cloneable<Label, Widget> {
 public:
  enum class Align { Left, Centre, Right };

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  float font_size() const { return font_size_; }
  void set_font_size(float size) { font_size_ = size; }
  Align align() const { return align_; }
  void set_align(Align a) { align_ = a; }
  bool bold() const { return bold_; }
  void set_bold(bool b) { bold_ = b; }

 private:
  std::string text_;
  float font_size_ = 28;
  Align align_ = Align::Centre;
  bool bold_ = false;
};

}  // namespace podium

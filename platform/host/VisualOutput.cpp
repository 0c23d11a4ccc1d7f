/*
 * Gathers everything written to it in one string and, on a flush or on destruction, sends the
 * whole lines through the display-order conversion and the rest unchanged, then flushes the
 * target. The target is held by reference, so it must outlive this stream.
 */
#include "host/VisualOutput.h"

#include "host/VisualText.h"

namespace kit {

VisualOutput::VisualOutput(std::ostream& target, std::function<int()> width,
                           std::function<VisualText::Interface()> interface)
    : std::ostream(&buffer_), buffer_(target, std::move(width), std::move(interface)) {}

VisualOutput::~VisualOutput() {
    // The base class does not flush when destroyed, so text written since the last flush would be
    // lost without this.
    buffer_.sync();
}

VisualOutput::Buffer::Buffer(std::ostream& target, std::function<int()> width,
                             std::function<VisualText::Interface()> interface)
    : target_(target), width_(std::move(width)), interface_(std::move(interface)) {}

VisualOutput::Buffer::int_type VisualOutput::Buffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize VisualOutput::Buffer::xsputn(const char* text, std::streamsize count) {
    held_.append(text, static_cast<std::size_t>(count));
    return count;
}

int VisualOutput::Buffer::sync() {
    if (held_.empty()) return 0;
    const auto lastBreak = held_.rfind('\n');
    // One past the last break: for "ab\ncd" it is 3, so "ab\n" is converted and "cd" goes out raw.
    const std::size_t whole = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const std::string_view held(held_);
    if (whole > 0)
        target_ << VisualText::screen(held.substr(0, whole), width_ ? width_() : 0,
                                      interface_ ? interface_() : VisualText::Interface::rightToLeft);
    target_ << held.substr(whole);
    held_.clear();
    target_.flush();
    return 0;
}

}  // namespace kit

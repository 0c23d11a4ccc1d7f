#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

struct editline;
struct history;

namespace kit {

// The line a person types on a terminal, edited with libedit: cursor keys, deletion, and a history the up
// arrow walks back through. It reads only when told that its input is ready, so the run loop keeps its
// one wait; a finished line goes to the handler, none at the end of input (Ctrl-D on an empty line).
// One editor at a time: the ending signals it catches are the process's. The library is loaded when first
// asked for.
class LineEditor {
  public:
    using LineHandler = std::function<void(std::optional<std::string> line)>;

    // Loads libedit the first time; why it cannot be used, or none when an editor may be made.
    static std::optional<std::string> unavailable();
    // The library to load instead of libedit's own, while no editor exists.
    static void setLibrary(std::string name);

    // Puts the terminal into the editor's mode and shows the prompt; the destructor gives the terminal its
    // mode back.
    LineEditor(int input, const std::string& prompt, LineHandler handler);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // False when libedit could not start on the input; nothing is read then.
    bool started() const { return editor_ != nullptr; }
    // Takes one key from the input, which is ready to read.
    void readReady();
    void setPrompt(const std::string& prompt);
    // Shows the prompt and the line typed so far again from the start of the cursor's line, after other
    // output took their place.
    void redraw();

  private:
    void startLine();

    LineHandler handler_;
    std::string prompt_;
    std::FILE* in_ = nullptr;
    ::editline* editor_ = nullptr;
    ::history* history_ = nullptr;
};

}  // namespace kit

#include "foundation/Console.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/LogWriter.h"
#include "foundation/Testing.h"

namespace kit {

namespace {

struct State {
    // Recursive, so a sink that itself logs does not dead-lock.
    std::recursive_mutex mutex;
    // Shared, so a sink that replaces itself while it runs stays alive until it returns.
    std::shared_ptr<const Console::Sink> sink;
    std::shared_ptr<const Console::Output> output;  // none: standard error
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        testing::registerReset("foundation.Console", [] {
            Console::resetSink();
            Console::resetOutput();
        });
        return made;
    }();
    return instance;
}

void writeToStandardError(std::string_view whole) {
    const char* at = whole.data();
    std::size_t left = whole.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // nowhere left to report it
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Lines for a sink: each one is gathered whole.
class SinkLines final : public Console::Lines {
  public:
    explicit SinkLines(const Console::Sink& sink) : sink_(sink) {}
    void append(std::string_view text) override { line_.append(text); }
    void endLine() override {
        sink_(line_);
        line_.clear();
    }

  private:
    const Console::Sink& sink_;
    std::string line_;
};

// Standard error or the output set in its place; the console's lock is held.
void emit(const State& s, std::string_view bytes) {
    if (bytes.empty()) return;
    if (s.output) return (*s.output)(bytes);
    writeToStandardError(bytes);
}

// Lines for standard error or the output, written in pieces of a bounded buffer.
class PieceLines final : public Console::Lines {
  public:
    static constexpr std::size_t kPiece = 64 * 1024;
    explicit PieceLines(const State& s) : state_(s) { buffer_.reserve(kPiece); }
    ~PieceLines() override { emit(state_, buffer_); }
    PieceLines(const PieceLines&) = delete;
    PieceLines& operator=(const PieceLines&) = delete;

    void append(std::string_view text) override {
        if (buffer_.size() + text.size() > kPiece) {
            emit(state_, buffer_);
            buffer_.clear();
        }
        if (text.size() >= kPiece) {
            emit(state_, text);
        } else {
            buffer_.append(text);
        }
    }
    void endLine() override { append("\n"); }

  private:
    const State& state_;
    std::string buffer_;
};

void writeEntry(const std::function<void(Console::Lines&)>& entry) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto sink = s.sink) {
        SinkLines lines(*sink);
        entry(lines);
    } else {
        PieceLines lines(s);
        entry(lines);
    }
}

}  // namespace

void Console::print(std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto sink = s.sink) {
        (*sink)(line);
        return;
    }
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    emit(s, whole);
}

void Console::printLines(const std::vector<std::string>& lines) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto sink = s.sink) {
        for (const auto& line : lines) (*sink)(line);
        return;
    }
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 1;
    std::string whole;
    whole.reserve(size);
    for (const auto& line : lines) {
        whole.append(line);
        whole.push_back('\n');
    }
    emit(s, whole);
}

void Console::printLater(std::function<std::vector<std::string>()> lines) {
    bool hasSink = false;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        hasSink = s.sink != nullptr;
    }
    if (hasSink) {
        printLines(lines());
    } else {
        LogWriter::shared().write(std::move(lines));
    }
}

void Console::streamLater(std::function<void(Lines&)> entry) {
    bool hasSink = false;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        hasSink = s.sink != nullptr;
    }
    if (hasSink) return writeEntry(entry);
    // The entry writes itself while the writer runs it; it hands the writer no lines of its own.
    LogWriter::shared().write([entry = std::move(entry)] {
        writeEntry(entry);
        return std::vector<std::string>();
    });
}

void Console::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

void Console::setOutput(Output output) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.output = output ? std::make_shared<const Output>(std::move(output)) : nullptr;
}

void Console::resetSink() {
    setSink(nullptr);
}

}  // namespace kit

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
};

State& state() {
    static State& instance = []() -> State& {
        static State made;
        testing::registerReset("foundation.Console", [] { Console::resetSink(); });
        return made;
    }();
    return instance;
}

void writeToStandardError(const std::string& whole) {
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
    writeToStandardError(whole);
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
    writeToStandardError(whole);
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

void Console::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

void Console::resetSink() {
    setSink(nullptr);
}

}  // namespace kit

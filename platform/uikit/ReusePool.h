#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kit {

// The reusable views of one table or collection view: how to make each reuse identifier, and the views of
// each identifier that are waiting to be reused. Queues are first in, first out, so rows that go back to
// the pool in order come out in the same order. A dequeued view gets prepareForReuse() and nothing else:
// what its last row left on it stays.
//
// View must have a `std::optional<std::string> reuseIdentifier_` member and a public prepareForReuse(),
// and name ReusePool a friend.
template <class View>
class ReusePool {
  public:
    using Factory = std::function<std::shared_ptr<View>()>;

    // A later registration of the same identifier replaces the factory; views already pooled stay.
    void registerFactory(const std::string& identifier, Factory factory) {
        if (factory) {
            factories_[identifier] = std::move(factory);
        } else {
            factories_.erase(identifier);
        }
    }
    bool isRegistered(const std::string& identifier) const { return factories_.count(identifier) > 0; }

    // The oldest pooled view of the identifier, prepared for reuse; else a new one from the registration,
    // marked with the identifier; else none.
    std::shared_ptr<View> dequeue(const std::string& identifier) {
        auto queue = queues_.find(identifier);
        if (queue != queues_.end() && !queue->second.empty()) {
            auto view = std::move(queue->second.front());
            queue->second.pop_front();
            view->prepareForReuse();
            return view;
        }
        auto factory = factories_.find(identifier);
        if (factory == factories_.end()) return nullptr;
        // Copied: the factory may register again while it runs.
        Factory make = factory->second;
        auto view = make();
        // A nib may name another identifier; the view comes back to the queue it was asked from.
        if (view) view->reuseIdentifier_ = identifier;
        return view;
    }

    // Views without an identifier cannot come back and are dropped; a view already pooled is not added twice.
    void enqueue(const std::shared_ptr<View>& view) {
        if (!view || !view->reuseIdentifier_) return;
        auto& queue = queues_[*view->reuseIdentifier_];
        if (std::find(queue.begin(), queue.end(), view) == queue.end()) queue.push_back(view);
    }

    // Takes a view out of its queue: one that is on screen again must not also wait for reuse.
    void forget(const std::shared_ptr<View>& view) {
        if (!view || !view->reuseIdentifier_) return;
        auto queue = queues_.find(*view->reuseIdentifier_);
        if (queue == queues_.end()) return;
        auto& views = queue->second;
        views.erase(std::remove(views.begin(), views.end(), view), views.end());
    }

    std::size_t pooledCount(const std::string& identifier) const {
        auto queue = queues_.find(identifier);
        return queue == queues_.end() ? 0 : queue->second.size();
    }

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::deque<std::shared_ptr<View>>> queues_;
};

}  // namespace kit

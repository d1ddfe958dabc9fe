#include "runtime/EventDispatcher.hpp"

#include <algorithm>

#include "runtime/FrameBroadcaster.hpp"

namespace fp::runtime {

EventDispatcher::ListenerList& EventDispatcher::TypeEntry::writable() {
    if (list.use_count() > 1) list = std::make_shared<ListenerList>(*list);
    return *list;
}

namespace {

ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

// One element of a recorded propagation path; the hold keeps it alive for the dispatch.
struct PathStep {
    EventDispatcher* object;
    std::shared_ptr<EventDispatcher> hold;
};

// Path buffers reused by nesting depth, so a steady dispatch allocates nothing.
class PathPool {
public:
    std::vector<PathStep>& acquire() {
        if (depth_ == buffers_.size())
            buffers_.push_back(std::make_unique<std::vector<PathStep>>());
        return *buffers_[depth_++];
    }
    void release(std::vector<PathStep>& used) {
        used.clear();
        --depth_;
    }

private:
    std::vector<std::unique_ptr<std::vector<PathStep>>> buffers_;
    std::size_t depth_ = 0;
};

PathPool& pathPool() {
    static PathPool pool;
    return pool;
}

}  // namespace

EventDispatcher::~EventDispatcher() = default;

EventDispatcher::TypeEntry* EventDispatcher::entry(std::string_view type) {
    for (auto& e : types_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

const EventDispatcher::TypeEntry* EventDispatcher::entry(std::string_view type) const {
    for (const auto& e : types_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

void EventDispatcher::insert(TypeEntry& e, std::shared_ptr<Listener> l) {
    auto& list = e.writable();
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const auto& other) { return other->priority < l->priority; });
    list.insert(at, std::move(l));
}

EventDispatcher::TypeEntry& EventDispatcher::entryForAdding(std::string_view type) {
    TypeEntry* e = entry(type);
    if (!e) {
        types_.push_back({std::string(type), std::make_shared<ListenerList>()});
        return types_.back();
    }
    // A long-lived dispatcher may never send this type (a completion that never comes) while
    // short-lived owners keep listening for it: their records, each holding its owner's
    // memory through a weak reference, go here instead of at a dispatch.
    pruneDead(*e);
    return *e;
}

void EventDispatcher::add(std::string_view type, OwnerRef owner, MemberKey key, int priority,
                          bool capture, Callback call) {
    TypeEntry* e = &entryForAdding(type);
    for (const auto& l : *e->list) {
        if (l->hasOwner && !l->removed && l->capture == capture && l->key == key &&
            l->owner.key() == owner.key() && l->owner.alive()) {
            return;
        }
    }
    auto l = std::make_shared<Listener>();
    l->id = nextListenerId();
    l->owner = std::move(owner);
    l->hasOwner = true;
    l->key = key;
    l->priority = priority;
    l->capture = capture;
    l->call = std::move(call);
    insert(*e, std::move(l));
    if (type == Event::ENTER_FRAME) FrameBroadcaster::instance().enroll(*this);
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Callback callback, int priority,
                                             bool useCapture) {
    TypeEntry* e = &entryForAdding(type);
    auto l = std::make_shared<Listener>();
    l->id = nextListenerId();
    l->priority = priority;
    l->capture = useCapture;
    l->call = std::move(callback);
    ListenerId id = l->id;
    insert(*e, std::move(l));
    if (type == Event::ENTER_FRAME) FrameBroadcaster::instance().enroll(*this);
    return id;
}

template <class Match>
bool EventDispatcher::removeWhere(TypeEntry& e, Match match) {
    if (std::none_of(e.list->begin(), e.list->end(), match)) return false;
    auto& list = e.writable();
    for (auto& l : list) {
        if (match(l)) l->removed = true;
    }
    std::erase_if(list, match);
    return true;
}

void EventDispatcher::remove(std::string_view type, const void* owner, const MemberKey& key,
                             bool capture) {
    TypeEntry* e = entry(type);
    if (!e) return;
    removeWhere(*e, [&](const std::shared_ptr<Listener>& l) {
        return l->hasOwner && l->capture == capture && l->key == key && l->owner.key() == owner;
    });
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& e : types_) {
        if (removeWhere(e, [&](const std::shared_ptr<Listener>& l) { return l->id == id; }))
            return;
    }
}

void EventDispatcher::removeOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : types_) {
        removeWhere(e, [&](const std::shared_ptr<Listener>& l) {
            return l->hasOwner && l->owner.key() == owner;
        });
    }
}

void EventDispatcher::pruneDead(TypeEntry& e) {
    removeWhere(e,
                [](const std::shared_ptr<Listener>& l) { return l->hasOwner && !l->owner.alive(); });
}

void EventDispatcher::prune(std::string_view type) {
    if (TypeEntry* e = entry(type)) pruneDead(*e);
}

std::size_t EventDispatcher::listenerRecords(std::string_view type) const {
    const TypeEntry* e = entry(type);
    return e ? e->list->size() : 0;
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const TypeEntry* e = entry(type);
    if (!e) return false;
    return std::any_of(e->list->begin(), e->list->end(), [](const auto& l) {
        return !l->removed && (!l->hasOwner || l->owner.alive());
    });
}

void EventDispatcher::invoke(Event& event, EventPhase phase, bool capture) {
    TypeEntry* e = entry(event.type());
    if (!e || e->list->empty()) return;
    auto snapshot = e->list;  // the list this dispatch walks; changes go to a copy
    bool sawDead = false;
    for (const auto& l : *snapshot) {
        if (l->removed || l->capture != capture) continue;
        std::shared_ptr<const void> guard;
        if (l->hasOwner) {
            guard = l->owner.lock();
            if (!guard) {
                sawDead = true;
                continue;
            }
        }
        event.currentTarget_ = this;
        event.phase_ = phase;
        l->call(event);  // `snapshot` keeps `l` alive even if it removes itself
        if (event.stoppedNow_) break;
    }
    if (sawDead) prune(event.type());
}

// Ends a dispatch however it leaves (a listener may throw).
struct EventDispatcher::EndDispatch {
    Event& event;
    Event::Outer outer;
    ~EndDispatch() { event.endDispatch(outer); }
};

void EventDispatcher::dispatchToSelf(Event& event) {
    auto hold = weak_from_this().lock();
    EndDispatch end{event, event.beginDispatch(this)};
    invoke(event, EventPhase::AtTarget, false);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    auto hold = weak_from_this().lock();
    EndDispatch end{event, event.beginDispatch(this)};
    auto& pool = pathPool();
    auto& path = pool.acquire();
    struct Release {
        PathPool& pool;
        std::vector<PathStep>& path;
        ~Release() { pool.release(path); }
    } release{pool, path};
    for (EventDispatcher* p = propagationParent(); p; p = p->propagationParent()) {
        path.push_back({p, p->weak_from_this().lock()});
    }
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) {
        it->object->invoke(event, EventPhase::Capturing, true);
    }
    if (!event.stopped_) invoke(event, EventPhase::AtTarget, false);
    if (event.bubbles()) {
        for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it) {
            it->object->invoke(event, EventPhase::Bubbling, false);
        }
    }
    return true;
}

}  // namespace fp::runtime

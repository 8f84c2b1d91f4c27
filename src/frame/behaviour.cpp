/*
 * Switches a script on and off and drives its timed sequences and its delayed or repeating calls.
 * Both kinds of work are stored in lists on the script, and the script is handed to the world's
 * schedule when an item is added. The tick methods then run whatever is due. Stopping only marks
 * an item or frees its coroutine; the emptied entries stay in the lists until purgeSequences(), so
 * indices hold while a tick is walking them.
 */
#include "frame/behaviour.h"

#include <algorithm>

#include "frame/class_info.h"
#include "frame/log.h"
#include "frame/world.h"

namespace hl {
namespace {
// Shared by all scripts, so a handle from one script cannot match a sequence of another; 0 stays
// the unset id of an entry.
uint64_t s_nextSequenceId = 1;
}

Behaviour::~Behaviour() {
    for (auto& e : sequences_)
        if (e->handle) e->handle.destroy();
}

// Without class info the answer is yes, so a hook is not skipped by mistake.
bool Behaviour::hasHook(unsigned hook) const { return !info_ || (info_->hooks & hook) != 0; }
std::string_view Behaviour::className() const { return info_ ? std::string_view(info_->name) : "?"; }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && alive() && owner_ && !owner_->isTemplate() && owner_->activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object, a template or a script not yet created, only the flag changes and no
    // hook runs.
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy() || !created_) return;
    if (on && !enableCalled_) {
        // Set before the hook, so that an onEnable which disables its own script still gets the
        // matching onDisable.
        enableCalled_ = true;
        onEnable();
        if (!started_) world().pendingStart_.push_back(this);
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        onDisable();
    }
}

// --- timed sequences ---------------------------------------------------------------------------------------

SequenceHandle Behaviour::launch(Sequence seq, std::string name) {
    auto h = seq.release();
    if (!h) return {};
    if (!alive() || !owner_ || owner_->isTemplate() || !owner_->activeInHierarchy()) {
        Log::error("a timed sequence of '" + std::string(className()) + "' on '" +
                   (owner_ ? owner_->name() : std::string("?")) +
                   "' was not started because its object is inactive");
        // release() passed ownership of the coroutine to this method, so a refused one must be
        // freed here.
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->handle = h;
    entry->name = std::move(name);
    entry->id = s_nextSequenceId++;
    SequenceEntry& e = *entry;
    // Stored before the first resume, because the sequence may stop itself by name while it runs.
    // The entry is on the heap, so e stays valid if the sequence starts others and the vector
    // grows.
    sequences_.push_back(std::move(entry));
    world().schedule(*this);
    resumeEntry(e, h);
    return {e.id};
}

// Resumes the innermost coroutine, but judges the end by the outermost one in e.handle: a finished
// child does not end the entry. The running flag keeps cancelEntry() from destroying a coroutine
// that is still executing; the cancellation is carried out here, once control is back.
void Behaviour::resumeEntry(SequenceEntry& e, std::coroutine_handle<> leaf) {
    e.running = true;
    leaf.resume();
    e.running = false;
    if (e.handle && (e.cancelled || e.handle.promise().done)) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Behaviour::cancelEntry(SequenceEntry& e) {
    e.cancelled = true;
    // A sequence that is on the call stack right now ends at its next wait; any other ends at once.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

// Erasing shifts the later items, so this must not run inside a tick. A running entry is kept,
// since resumeEntry() still writes to it.
void Behaviour::purgeSequences() {
    std::erase_if(sequences_, [](const auto& e) { return !e->handle && !e->running; });
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

SequenceHandle Behaviour::startSequence(Sequence seq) { return launch(std::move(seq), {}); }

SequenceHandle Behaviour::startSequence(std::string_view name) { return startSequence(name, MessageArg{}); }

SequenceHandle Behaviour::startSequence(std::string_view name, const MessageArg& arg) {
    const MethodInfo* m = info_ ? info_->method(name) : nullptr;
    if (!m || !m->sequence) {
        Log::error("'" + std::string(className()) + "' has no timed sequence named '" + std::string(name) + "'");
        return {};
    }
    return launch(m->sequence(*this, arg), std::string(name));
}

void Behaviour::stopSequence(std::string_view name) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        auto& e = *sequences_[i];
        // Cancels every live sequence of that name. Those started from a Sequence object have an
        // empty name and are passed over.
        if (e.handle && !e.name.empty() && e.name == name) cancelEntry(e);
    }
}

void Behaviour::stopSequence(const SequenceHandle& h) {
    for (size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i]->id == h.id && sequences_[i]->handle) cancelEntry(*sequences_[i]);
}

void Behaviour::stopAllSequences() {
    for (size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i]->handle) cancelEntry(*sequences_[i]);
}

int Behaviour::runningSequenceCount() const {
    int n = 0;
    // A cancelled sequence that is still on the call stack no longer counts.
    for (const auto& e : sequences_)
        if (e->handle && !e->cancelled) ++n;
    return n;
}

void Behaviour::tickSequences(uint64_t frame, double now) {
    const size_t n = sequences_.size();  // sequences started during this tick wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *sequences_[i];
        if (!e.handle || e.cancelled || e.running) continue;
        // A sequence waiting on a child is resumed at the deepest child, which holds the actual
        // wait.
        auto leaf = e.handle;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        // A wait begun in this frame is not examined before the next one, even a wait of zero
        // seconds.
        if (p.suspendedFrame >= frame) continue;
        bool ready = false;
        switch (p.wait) {
            // The small tolerance keeps rounding from costing a frame: 0.5 s begun at 10.0 is due
            // at 10.5, even if now falls a hair short.
            case WaitKind::Seconds: ready = now + 1e-9 >= p.suspendedAt + p.waitSeconds; break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
            case WaitKind::Load: ready = !p.load || p.load->isDone; break;
            case WaitKind::None: ready = true; break;
            case WaitKind::Child: ready = false; break;  // the child is the leaf; never here
        }
        if (!ready) continue;
        // Both values are taken from the finished wait, so they must be recorded before it is
        // cleared and the coroutine sets a new one.
        p.followsWait = p.wait == WaitKind::Seconds;
        p.previousDue = p.suspendedAt + p.waitSeconds;
        p.wait = WaitKind::None;
        p.predicate = nullptr;
        resumeEntry(e, leaf);
        // The resumed code may have destroyed this script, so its remaining sequences are left
        // alone.
        if (!alive()) return;
    }
}

// --- repeating calls ---------------------------------------------------------------------------------------

void Behaviour::invoke(std::string_view name, float delay) { invokeRepeating(name, delay, 0.0f); }

void Behaviour::invokeRepeating(std::string_view name, float delay, float interval) {
    // Unlike launch(), this accepts an inactive object.
    if (!alive() || !owner_ || owner_->isTemplate()) return;
    const MethodInfo* m = info_ ? info_->method(name) : nullptr;
    if (!m || !m->call) {
        Log::error("'" + std::string(className()) + "' has no method named '" + std::string(name) +
                   "' to call repeatedly");
        return;
    }
    Invocation inv;
    inv.name = std::string(name);
    // Negative delays and intervals count as 0, and an interval of 0 means a single call.
    inv.next = world().time().time + double(std::max(0.0f, delay));
    inv.interval = std::max(0.0f, interval);
    invocations_.push_back(std::move(inv));
    world().schedule(*this);
}

void Behaviour::cancelInvoke(std::string_view name) {
    for (auto& i : invocations_)
        if (i.name == name) i.cancelled = true;
}

void Behaviour::cancelInvoke() {
    // Marked rather than erased, as a call made from tickInvocations() may get here.
    for (auto& i : invocations_) i.cancelled = true;
}

bool Behaviour::isInvoking(std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& i) { return !i.cancelled && i.name == name; });
}

void Behaviour::tickInvocations(double now) {
    const size_t n = invocations_.size();
    for (size_t i = 0; i < n; ++i) {
        // A call may add invocations (reallocating) or cancel this one: re-read by index after each call.
        for (int guard = 0; guard < 16; ++guard) {
            if (invocations_[i].cancelled || now + 1e-9 < invocations_[i].next) break;
            // Copied, because the call may reallocate the vector that holds the name.
            const std::string name = invocations_[i].name;
            if (invocations_[i].interval > 0)
                invocations_[i].next += invocations_[i].interval;  // carry the remainder: no drift
            else
                invocations_[i].cancelled = true;
            if (const MethodInfo* m = info_->method(name); m && m->call) m->call(*this, MessageArg{});
            if (!alive()) return;
        }
    }
}

}  // namespace hl

// SPDX-License-Identifier: MIT
#include "platform/device/native_bridge.h"

#include <exception>
#include <functional>
#include <map>
#include <mutex>

#include "platform/device/desktop_bridge.h"
#include "platform/util/log.h"

namespace ka {
namespace {

// Carries calls both ways between the game and native code. Outgoing calls pass through
// RecordCall, which logs them, and on to the installed backend. Incoming ones are queued by
// PostCallback on whatever thread they arrive, and DeliverCallbacks later takes the queue and
// invokes the registered proxies. Both ways share one BridgeState, where the mutex covers just the
// queue, so the proxies, backend and call log must stay on the main thread.
constexpr std::size_t kMaxCallLog = 1024;

// Owns its strings, because the views given to PostCallback may be gone by the time of delivery.
struct Callback {
    std::string interfaceName;
    std::string method;
    std::vector<std::string> args;
};

struct BridgeState {
    // Never null: it starts as a DesktopBridge, and SetBridgeBackend replaces null with one, so
    // RecordCall can dereference it unchecked.
    std::unique_ptr<BridgeBackend> backend = std::make_unique<DesktopBridge>();
    std::vector<std::string> callLog;
    // std::less<> lets a string_view be looked up without building a string. The pointers are not
    // owned, and one proxy may stand under several names.
    std::map<std::string, NativeProxy*, std::less<>> proxies;
    std::mutex queueMutex;  // guards `queue` only: the one thing other threads touch
    std::vector<Callback> queue;
};

// Never destroyed: a proxy that is itself a static may unregister during exit.
BridgeState& State() {
    static BridgeState* state = new BridgeState;
    return *state;
}

// Records the call and gives the backend that carries it.
BridgeBackend& RecordCall(std::string_view className, std::string_view method, const std::vector<std::string>& args) {
    auto& s = State();
    // A full log drops its oldest quarter at once: 1024 entries become 768 before the new one is
    // added. Removing one at a time would shift the whole vector on every call.
    if (s.callLog.size() >= kMaxCallLog) s.callLog.erase(s.callLog.begin(), s.callLog.begin() + kMaxCallLog / 4);
    s.callLog.push_back(NativeBridge::FormatCall(className, method, args));
    return *s.backend;
}

}  // namespace

NativeProxy::~NativeProxy() {
    // Searches by pointer, not by name, so a name that has since been given to another proxy keeps
    // its entry.
    std::erase_if(State().proxies, [this](const auto& entry) { return entry.second == this; });
}

std::string NativeBridge::FormatCall(std::string_view className, std::string_view method,
                                     const std::vector<std::string>& args) {
    std::string out;
    out.append(className).append(".").append(method).append("(");
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += '"';
        for (char c : args[i]) {
            // The argument say "hi" comes out as "say \"hi\"", so a quote inside an argument
            // cannot be taken for its end.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += ')';
    return out;
}

void NativeBridge::CallStatic(std::string_view className, std::string_view method, std::vector<std::string> args) {
    RecordCall(className, method, args).CallStatic(className, method, args);
}

std::string NativeBridge::CallStaticString(std::string_view className, std::string_view method,
                                           std::vector<std::string> args) {
    return RecordCall(className, method, args).CallStaticString(className, method, args);
}

int NativeBridge::CallStaticInt(std::string_view className, std::string_view method, std::vector<std::string> args) {
    return RecordCall(className, method, args).CallStaticInt(className, method, args);
}

bool NativeBridge::CallStaticBool(std::string_view className, std::string_view method, std::vector<std::string> args) {
    return RecordCall(className, method, args).CallStaticBool(className, method, args);
}

void NativeBridge::RegisterProxy(std::string_view interfaceName, NativeProxy* proxy) {
    auto& proxies = State().proxies;
    // Null is never stored, so DeliverCallbacks can use an entry it finds without testing the
    // pointer.
    if (!proxy) {
        UnregisterProxy(interfaceName);
        return;
    }
    auto it = proxies.find(interfaceName);
    if (it == proxies.end())
        proxies.emplace(std::string(interfaceName), proxy);
    else
        it->second = proxy;
}

void NativeBridge::UnregisterProxy(std::string_view interfaceName) {
    auto& proxies = State().proxies;
    auto it = proxies.find(interfaceName);
    if (it != proxies.end()) proxies.erase(it);
}

void NativeBridge::PostCallback(std::string_view interfaceName, std::string_view method,
                                std::vector<std::string> args) {
    auto& s = State();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back({std::string(interfaceName), std::string(method), std::move(args)});
}

void NativeBridge::DeliverCallbacks() {
    auto& s = State();
    std::vector<Callback> batch;
    {
        // The lock covers just the swap. Holding it during Invoke would deadlock a proxy that
        // calls PostCallback; as it is, what the proxy posts lands in the emptied queue.
        std::lock_guard lock(s.queueMutex);
        batch.swap(s.queue);
    }
    for (const Callback& cb : batch) {
        // Looked up per callback: an earlier one in this batch may have unregistered it.
        auto it = s.proxies.find(cb.interfaceName);
        if (it == s.proxies.end()) {
            Log::Warning("bridge: no proxy for " + cb.interfaceName + "; dropped " +
                         FormatCall(cb.interfaceName, cb.method, cb.args));
            continue;
        }
        // Caught per callback, so one that throws does not lose the rest of the batch.
        try {
            it->second->Invoke(cb.method, cb.args);
        } catch (const std::exception& e) {
            Log::Error("bridge: " + cb.interfaceName + "." + cb.method + " threw: " + e.what());
        } catch (...) {
            Log::Error("bridge: " + cb.interfaceName + "." + cb.method + " threw");
        }
    }
}

void NativeBridge::SetBridgeBackend(std::unique_ptr<BridgeBackend> backend) {
    // The earlier backend is destroyed here, so do not call this from inside a call that it is
    // still carrying.
    State().backend = backend ? std::move(backend) : std::make_unique<DesktopBridge>();
}

// This is the live log: later calls add to it and may erase its front, so copy what must be kept.
const std::vector<std::string>& NativeBridge::CallLog() { return State().callLog; }

void NativeBridge::ClearCallLog() { State().callLog.clear(); }

}  // namespace ka

// SPDX-License-Identifier: MIT
#pragma once
// The bridge to native plug-ins (ads, store, sharing). Game code calls static methods of
// a native class by name and registers proxies that native code calls back. Callbacks can
// arrive on any thread; they are queued and handed to the proxies on the main thread, once
// per frame.
//
// The backend behind the static calls is a DesktopBridge (logs and returns defaults) until
// a platform build installs its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

/// The receiving end of a native interface: native code calls `method` with string args.
class NativeProxy {
public:
    /// Unregisters itself from every interface it is still registered for.
    virtual ~NativeProxy();
    /// Called on the main thread from NativeBridge::DeliverCallbacks.
    virtual void Invoke(std::string_view method, const std::vector<std::string>& args) = 0;
};

/// What actually carries a static call to native code.
class BridgeBackend {
public:
    virtual ~BridgeBackend() = default;
    virtual void CallStatic(std::string_view className, std::string_view method,
                            const std::vector<std::string>& args) = 0;
    virtual std::string CallStaticString(std::string_view className, std::string_view method,
                                         const std::vector<std::string>& args) = 0;
    virtual int CallStaticInt(std::string_view className, std::string_view method,
                              const std::vector<std::string>& args) = 0;
    virtual bool CallStaticBool(std::string_view className, std::string_view method,
                                const std::vector<std::string>& args) = 0;
};

class NativeBridge {
public:
    /// Calls the static `className.method(args)` for its effect. Main thread only.
    static void CallStatic(std::string_view className, std::string_view method, std::vector<std::string> args);
    /// Same, returning the native string ("" on desktop).
    static std::string CallStaticString(std::string_view className, std::string_view method,
                                        std::vector<std::string> args);
    /// Same, returning the native int (0 on desktop).
    static int CallStaticInt(std::string_view className, std::string_view method, std::vector<std::string> args);
    /// Same, returning the native bool (false on desktop).
    static bool CallStaticBool(std::string_view className, std::string_view method, std::vector<std::string> args);

    /// Routes callbacks for `interfaceName` to `proxy` (not owned; null unregisters),
    /// replacing any earlier proxy for that name. Main thread only.
    static void RegisterProxy(std::string_view interfaceName, NativeProxy* proxy);
    /// Stops routing callbacks for `interfaceName`; queued ones for it are dropped on delivery.
    static void UnregisterProxy(std::string_view interfaceName);

    /// Queues `interfaceName.method(args)` for the next DeliverCallbacks. Any thread.
    static void PostCallback(std::string_view interfaceName, std::string_view method, std::vector<std::string> args);
    /// Hands every callback queued so far to its proxy, in posting order; callbacks posted
    /// meanwhile wait for the next call. One without a registered proxy is dropped with a
    /// log line. Main thread, once per frame.
    static void DeliverCallbacks();

    /// Installs the backend for static calls; null puts the DesktopBridge back.
    static void SetBridgeBackend(std::unique_ptr<BridgeBackend> backend);

    /// Every static call made so far as `Class.method("arg1", "arg2")` (quotes and
    /// backslashes in args escaped), whatever the backend; the newest 1024 are kept.
    static const std::vector<std::string>& CallLog();
    static void ClearCallLog();

    /// The call-log form of a call, as above.
    static std::string FormatCall(std::string_view className, std::string_view method,
                                  const std::vector<std::string>& args);
};

}  // namespace ka

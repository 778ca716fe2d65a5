/*
 * Answers whether the internet can be reached from one of two sources: an override that wins
 * whenever it is set, or a cached scan of the machine's network interfaces. A question with no
 * override scans again when nothing is cached or the last scan is old enough, so frequent callers
 * share one scan. SetReachability sets the override, and UseSystem drops both it and the cache, so
 * the next question looks at the interfaces afresh.
 */
#include "engine/device/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/stand_in.h"

namespace engine {
namespace {
struct World {
    std::optional<NetworkReachability> override;
    std::optional<NetworkReachability> cached;
    std::chrono::steady_clock::time_point readAt;
    double recheck = 3.0;
    CallLog calls;
};
constexpr auto W = &StandIn<World>::Get;

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Mobile modems show up as wwan/ppp/rmnet links; anything else that is up counts as LAN.
bool IsCarrierLink(std::string_view name) {
    return StartsWith(name, "wwan") || StartsWith(name, "wwp") || StartsWith(name, "ppp") ||
           StartsWith(name, "rmnet");
}

bool HasRoutableAddress(const sockaddr* a) {
    // getifaddrs can list an interface entry that has no address.
    if (!a) return false;
    if (a->sa_family == AF_INET) return true;
    if (a->sa_family == AF_INET6) {
        // A link-local address alone does not reach the internet.
        return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr);
    }
    return false;
}

NetworkReachability ReadSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Network: cannot list interfaces; reporting not reachable");
        return NetworkReachability::NotReachable;
    }
    bool lan = false, carrier = false;
    // An interface can appear once per address, so both flags gather over the whole list before
    // anything is decided.
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (!HasRoutableAddress(i->ifa_addr)) continue;
        (IsCarrierLink(i->ifa_name ? i->ifa_name : "") ? carrier : lan) = true;
    }
    freeifaddrs(list);
    // LAN wins when both kinds are up: wlan0 and rmnet0 with addresses together give
    // ReachableViaLocalAreaNetwork.
    if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}
}  // namespace

NetworkReachability Network::Reachability() {
    if (W().override) return *W().override;
    auto now = std::chrono::steady_clock::now();
    if (!W().cached || std::chrono::duration<double>(now - W().readAt).count() >= W().recheck) {
        NetworkReachability r = ReadSystem();
        // A change from an earlier reading is logged; the first reading after the start or
        // UseSystem passes silently.
        if (W().cached && *W().cached != r) Log::Infof("Network: ", Name(r));
        W().cached = r;
        W().readAt = now;
    }
    return *W().cached;
}

void Network::SetReachability(NetworkReachability r) {
    W().calls.Add("SetReachability " + std::string(Name(r)));
    W().override = r;
}

void Network::UseSystem() {
    W().calls.Add("UseSystem");
    W().override.reset();
    W().cached.reset();
}

void Network::SetRecheckSeconds(double s) {
    // Zero makes each question without an override scan again, since any age is at least 0.
    W().recheck = s < 0 ? 0 : s;
}

std::string_view Network::Name(NetworkReachability r) {
    static constexpr auto kNames = NamesOf<NetworkReachability>(
        {{NetworkReachability::NotReachable, "NotReachable"},
         {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
         {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"}});
    return kNames.Name(r);
}

CallLog& Network::Calls() {
    return W().calls;
}

void Network::Reset() {
    StandIn<World>::Reset();
}

}  // namespace engine

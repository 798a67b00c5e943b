/*
 * Turns the script's ad and link words into closures that run later against a session. Parsing
 * settles the form and its arguments; the simulated ads are looked up only when a closure runs, so
 * a script can parse and still fail in a run that has none. A command becomes one step, while a
 * condition carries the expected text, the test and a function that describes what was found
 * instead. The ad SDK and the splash ads are separate objects, so code that speaks of the whole
 * screen has to ask both.
 */
#include "host/script_ads.h"

#include "host/script_tokens.h"
#include "host/simulated_platform.h"

#include <algorithm>
#include <optional>

namespace lifesim {

namespace {

constexpr size_t kLinksShown = 8;

// Null when the session has no simulated platform; callers test for that before using the ads.
SimulatedAds* simulatedAds(ScriptSession& s) {
    return s.platform() ? &s.platform()->ads : nullptr;
}

SimulatedSplashAds* simulatedSplash(ScriptSession& s) {
    return s.platform() ? &s.platform()->splashAds : nullptr;
}

StepOutcome noSimulatedAds() {
    return StepOutcome::failed("this run has no simulated ads to drive");
}

bool onOff(ScriptArgs& args) {
    // Taken before any keyword is tried, so that the error can point at the offending word. The
    // function has no return after args.expected and relies on that call not coming back.
    const ScriptToken* at = args.peek();
    if (args.acceptKeyword("on")) return true;
    if (args.acceptKeyword("off")) return false;
    args.expected("on or off", at);
}

// Changes one setting of the simulated ad SDK.
template <class Change> ScriptStep configure(Change change) {
    // The change is captured by value because the step runs after the parser's local variables are
    // gone.
    return [change](ScriptSession& s) {
        SimulatedAds* ads = simulatedAds(s);
        if (!ads) return noSimulatedAds();
        change(*ads);
        return StepOutcome::ok();
    };
}

// "interstitial", "rewarded", "banner" or "splash"; "none" too when allowed.
std::string adKindWord(ScriptArgs& args, bool allowNone) {
    // Peeked before word() consumes the token, since both the quoting test and the error need it.
    const ScriptToken* at = args.peek();
    std::string what = allowNone ? "interstitial, rewarded, banner, splash or none"
                                 : "interstitial, rewarded, banner or splash";
    std::string kind = args.word(what);
    bool known = kind == "splash" || (allowNone && kind == "none");
    for (AdKind k : kAdKinds) known = known || kind == adKindName(k);
    // A quoted word is refused even when it spells a known kind: the kinds are keywords, not
    // strings.
    if (!known || (at && at->quoted)) args.expected(what, at);
    return kind;
}

// An empty result means there is nothing to count with, which callers keep apart from a count of
// 0.
std::optional<int> shownCount(ScriptSession& s, const std::string& kind) {
    if (kind == "splash") {
        SimulatedSplashAds* splash = simulatedSplash(s);
        return splash ? std::optional<int>(splash->shownCount()) : std::nullopt;
    }
    SimulatedAds* ads = simulatedAds(s);
    if (!ads) return std::nullopt;
    for (AdKind k : kAdKinds)
        if (kind == adKindName(k)) return ads->shownCount(k);
    return std::nullopt;
}

// What the screen shows: "interstitial test-interstitial-1, banner test-banner-1", or "no ad".
std::string screenText(ScriptSession& s) {
    // Lists the full-screen ad first, then each visible banner, then the splash ad, since several
    // can be up at once.
    std::string shown;
    auto add = [&](const std::string& item) { shown += (shown.empty() ? "" : ", ") + item; };
    if (SimulatedAds* ads = simulatedAds(s)) {
        if (const auto& ad = ads->fullScreenAd())
            add(std::string(adKindName(ad->kind)) + " " + ad->adUnitId);
        for (const AdOnScreen& banner : ads->visibleBanners()) add("banner " + banner.adUnitId);
    }
    if (SimulatedSplashAds* splash = simulatedSplash(s); splash && splash->onScreen())
        add("splash " + splash->applicationId());
    return shown.empty() ? std::string("no ad") : shown;
}

// Narrows the condition's usage ("expect ad shown|onscreen KIND ...") to the form being read.
void narrowUsage(ScriptArgs& args, std::string_view form) {
    // The text must match the usage of the condition letter for letter; if it is not found, the
    // usage stays as it was.
    constexpr std::string_view general = "shown|onscreen KIND";
    if (size_t at = args.usage.find(general); at != std::string::npos)
        args.usage.replace(at, general.size(), form);
}

bool onScreen(ScriptSession& s, const std::string& kind) {
    SimulatedAds* ads = simulatedAds(s);
    SimulatedSplashAds* splash = simulatedSplash(s);
    bool splashShown = splash && splash->onScreen();
    bool bannerShown = ads && !ads->visibleBanners().empty();
    const auto* fullScreen = ads && ads->fullScreenAd() ? &*ads->fullScreenAd() : nullptr;
    // No ad means none of the three sorts: a banner alone is enough to make this false. In a
    // session without simulated ads it holds.
    if (kind == "none") return !splashShown && !bannerShown && !fullScreen;
    if (kind == "splash") return splashShown;
    if (kind == "banner") return bannerShown;
    // What remains is interstitial or rewarded, which share the one full-screen slot, so the kind
    // of the ad in it decides.
    return fullScreen && adKindName(fullScreen->kind) == kind;
}

} // namespace

ScriptStep parseAdsCommand(ScriptArgs& args, const ScriptParseContext&) {
    // Kept for the last branch, which reports this token when the word is no known subcommand.
    const ScriptToken* at = args.peek();
    std::string what = args.word("fill, reward, close, init or autoclose");
    ScriptStep step;
    if (what == "fill") {
        // Each branch sets its usage before reading further arguments, so that an error in them
        // can show this form and not the general one.
        args.usage = "ads fill on|off";
        bool fill = onOff(args);
        step = configure([fill](SimulatedAds& ads) { ads.config().fill = fill; });
    } else if (what == "reward") {
        args.usage = "ads reward on|off";
        bool pays = onOff(args);
        step = configure([pays](SimulatedAds& ads) { ads.config().rewardPays = pays; });
    } else if (what == "autoclose") {
        args.usage = "ads autoclose SECONDS|off";
        std::optional<double> after;
        // After "off" the value stays empty, and that empty value is what is stored as the
        // setting.
        if (!args.acceptKeyword("off")) after = args.seconds("seconds, or off");
        step = configure([after](SimulatedAds& ads) { ads.config().autoClose = after; });
    } else if (what == "init") {
        args.usage = "ads init";
        step = configure([](SimulatedAds& ads) { ads.completeInitialization(); });
    } else if (what == "close") {
        args.usage = "ads close";
        step = [](ScriptSession& s) {
            SimulatedAds* ads = simulatedAds(s);
            SimulatedSplashAds* splash = simulatedSplash(s);
            if (!ads && !splash) return noSimulatedAds();
            // The ad SDK is asked first, and the splash ad only if nothing was closed there, so
            // one command closes at most one of the two.
            if ((ads && ads->closeAd()) || (splash && splash->close())) return StepOutcome::ok();
            return StepOutcome::failed("cannot close an ad: no full-screen ad is on screen (" +
                                       screenText(s) + ")");
        };
    } else {
        args.expected("fill, reward, close, init or autoclose", at);
    }
    args.end();
    return step;
}

Condition parseOpenedCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string want = args.word("the address, in quotes");
    return {"opened link " + quoteScriptString(want),
            [want](ScriptSession& s) {
                // The whole address has to be equal; a matching beginning is not enough.
                for (const std::string& link : s.world().openedLinks())
                    if (link == want) return true;
                return false;
            },
            [](ScriptSession& s) {
                // The message reads the list of recent lines, not the one tested above. Its
                // count() can exceed what it still holds, so indexes start at first().
                const RecentLines& links = s.world().record().recentOpenedLinks();
                if (links.count() == 0) return std::string("no link opened");
                std::string found = std::to_string(links.count()) +
                                    (links.count() == 1 ? " link opened:" : " links opened:");
                // Shows at most the last eight: with 20 links and first() at 0 it starts at 12. If
                // first() were 15, it would start there, as earlier entries cannot be read.
                size_t first = std::max(
                    links.count() > kLinksShown ? links.count() - kLinksShown : 0, links.first());
                // The dots tell the reader that earlier links were left out.
                if (first > 0) found += "\n            ...";
                for (size_t i = first; i < links.count(); ++i)
                    found += "\n            " + quoteScriptString(links[i]);
                return found;
            }};
}

Condition parseAdCondition(ScriptArgs& args, const ScriptParseContext&) {
    const ScriptToken* at = args.peek();
    if (args.acceptKeyword("onscreen")) {
        narrowUsage(args, "onscreen interstitial|rewarded|banner|splash|none");
        std::string kind = adKindWord(args, true);
        return {kind == "none" ? std::string("no ad on screen") : kind + " ad on screen",
                [kind](ScriptSession& s) { return onScreen(s, kind); },
                [](ScriptSession& s) { return "on screen: " + screenText(s); }};
    }
    if (!args.acceptKeyword("shown")) args.expected("shown or onscreen", at);
    narrowUsage(args, "shown interstitial|rewarded|banner|splash [TIMES]");
    std::string kind = adKindWord(args, false);
    std::optional<long long> times;
    // An unquoted "within" after the kind is not a count but belongs to what follows the
    // condition, so it is left unread. In "shown banner 2 within" times is 2; in "shown banner
    // within" it stays empty.
    if (const ScriptToken* next = args.peek(); next && !(next->text == "within" && !next->quoted))
        times = args.count("how many times");
    std::string expected =
        kind + (times ? " ads shown " + std::to_string(*times) + " times" : " ad shown");
    return {expected,
            [kind, times](ScriptSession& s) {
                std::optional<int> count = shownCount(s, kind);
                // A given number must match exactly, so 3 shown ads do not meet an expected 2;
                // without a number one is enough. With no simulated ads the test is false, even
                // for an expected 0.
                return count && (times ? *count == *times : *count > 0);
            },
            [kind](ScriptSession& s) {
                std::optional<int> count = shownCount(s, kind);
                // Says that counting was impossible, so that the reader does not take it for a
                // count of 0.
                if (!count) return std::string("this run has no simulated ads");
                return kind + " ads shown " + std::to_string(*count) + " times";
            }};
}

} // namespace lifesim

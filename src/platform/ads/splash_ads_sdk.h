// The second ad network's SDK, which only shows a full-screen splash ad. A component reaches it
// through engine().splashAds().
//
// It sets itself up before its first splash: it asks the reader it was given for the game's
// application identifier on that network, and refuses to set up, showing nothing, while there is
// no reader or the identifier is empty. It tries again on the next showSplash().
#pragma once

#include <functional>
#include <string>

namespace lifesim {

class SplashAdsSdk {
public:
    using ApplicationIdReader = std::function<std::string()>;

    virtual ~SplashAdsSdk() = default;

    virtual void setApplicationIdReader(ApplicationIdReader reader) = 0;
    // Shows the splash ad with the SDK's default configuration.
    virtual void showSplash() = 0;
};

} // namespace lifesim

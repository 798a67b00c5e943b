// The second ad network's splash SDK, simulated. Before its first splash it sets itself up with
// the application identifier its reader gives; with no reader or an empty identifier it refuses,
// says so in the log and shows nothing, and tries again on the next showSplash().
//
// A splash asked for appears in the next frame (reported as the trace event
// "ad-shown splash APP-ID") and stays until the user closes it: after autoClose seconds of real
// time, or when told. Asking again while one is on screen does nothing.
//
#pragma once

#include "platform/ads/splash_ads_sdk.h"
#include "sdk/sdk_report.h"

#include <optional>
#include <string>

namespace lifesim {

class SimulatedSplashAds : public SplashAdsSdk {
public:
    std::optional<double> autoClose = 3.0; // none: only close()

    // The host pumps the SDK once a frame, in the platform phase, with the frame's unscaled
    // step; a splash asked for appears then. Reports go to the reporter, if any.
    void pump(double unscaledStep);
    void setReporter(SdkReporter reporter) { reporter_ = std::move(reporter); }

    bool setUp() const { return setUp_; }
    const std::string& applicationId() const { return applicationId_; }
    bool onScreen() const { return onScreen_; }
    int shownCount() const { return shown_; }
    // The user closes the splash; false when none is on screen.
    [[nodiscard]] bool close();

    void setApplicationIdReader(ApplicationIdReader reader) override;
    void showSplash() override;

private:
    SdkReporter reporter_;
    ApplicationIdReader reader_;
    double now_ = 0;
    bool setUp_ = false;
    std::string applicationId_;
    bool requested_ = false;
    bool onScreen_ = false;
    double openedAt_ = 0;
    int shown_ = 0;
};

} // namespace lifesim

#include "game/monetisation/promo_icon.h"

#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/text.h"
#include "platform/texture_decode.h"

#include <algorithm>
#include <stdexcept>

namespace lifesim {

double PromoIcon::pickGame = 0;

namespace {

// Entries that share the picked id each fetch their own thumbnail, but a feed of thousands of
// them must not start thousands of downloads at once: past this many in one feed, an entry still
// sets the text and link but fetches no picture.
constexpr int kThumbnailsPerFeed = 4;

// A feed's text is a game's name and a line about it: what reaches the icon's label is cut to this
// many bytes (on a character boundary), with "..." after it: a name with room to spare.
constexpr std::size_t kPromoTextBytes = 64;
// An address from the feed as a log line shows it: the rest is left out, with its length.
constexpr std::size_t kShownAddressBytes = 512;

std::string cutText(std::string_view text) {
    std::string_view kept = utf8Prefix(text, kPromoTextBytes);
    return kept.size() == text.size() ? std::string(text) : std::string(kept) + "...";
}

std::string shownAddress(std::string_view address) {
    return shownText(address, kShownAddressBytes);
}

// A feed that breaks the format: ends the processing of that feed.
struct FeedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal 16-bit signed integer, optionally signed, with blanks around it allowed.
bool parseInt16(std::string_view text, short& value) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        if (n > 32768) return false;
    }
    if (negative) n = -n;
    if (n > 32767) return false;
    value = static_cast<short>(n);
    return true;
}

// Text of the feed as an error line shows it: printable ASCII as it is, every other byte as \xHH,
// cut after 40 bytes. An id is a number; whatever else a feed holds there must not reach a
// terminal as it is, nor fill the screen.
std::string echoed(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : text.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += char(c);
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    if (text.size() > 40) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

// "games/game[2]": the element's place in the feed, for error lines.
std::string place(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index + 1) + "]";
}

// The id attribute of the element at index of path in the feed.
short readId(const XmlNode& element, const std::string& feed, std::string_view path, size_t index) {
    std::optional<std::string> id = element.attribute("id");
    short value = 0;
    if (!id || !parseInt16(*id, value))
        throw FeedError("feed " + feed + ": " + place(path, index) +
                        ", attribute id: expected a whole number from -32768 to 32767, " +
                        (id ? "found \"" + echoed(*id) + "\"" : "found none"));
    return value;
}

} // namespace

void PromoIcon::onFirstFrame() {
    selfLinksInARow_ = 0;
    beginFeed();
}

void PromoIcon::beginFeed() {
    startSequence(feed(), "feed");
}

Sequence PromoIcon::feed() {
    setAlpha(0);
    std::string address = feedAddress();
    std::shared_ptr<HttpRequest> download = engine().http().get(address);
    co_await WaitFor(download);
    if (const Status& downloaded = download->status(); !downloaded) {
        log("ICON ERROR: " + downloaded.error());
        co_return;
    }
    Result<std::shared_ptr<const XmlNode>> parsed = engine().xml().parse(download->text());
    if (!parsed)
        throw FeedError("feed " + address + ": not a well-formed document: " + parsed.error());
    const std::shared_ptr<const XmlNode>& document = *parsed;
    feedBeingRead_ = address;
    ProcessGamesCount(document->selectNodes("games/count"));
    ProcessGames(document->selectNodes("games/game"));
}

void PromoIcon::ProcessGamesCount(const XmlNodeList& counts) {
    for (size_t i = 0; i < counts.size(); ++i)
        countAds = readId(*counts[i], feedBeingRead_, "games/count", i);
}

void PromoIcon::ProcessGames(const XmlNodeList& games) {
    if (pickGame < countAds)
        pickGame += 1;
    else
        pickGame = 1;
    int thumbnails = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        short id = readId(*games[i], feedBeingRead_, "games/game", i);
        if (id != pickGame) continue;

        auto child = [&](const char* name) {
            std::shared_ptr<const XmlNode> node = games[i]->selectSingleNode(name);
            if (!node)
                throw FeedError("feed " + feedBeingRead_ + ": " + place("games/game", i) + " (id " +
                                std::to_string(id) + "): expected a " + name +
                                " element, found none");
            return node->text();
        };
        promoText = cutText(child("promoText"));
        thumbURL = child("thumbURL");
        link = child("Link");

        std::string self = engine().packageIdentifier();
        if (!self.empty() && link.find(self) != std::string::npos) {
            log("ICON name matched");
            // Every position of the rotation led back here: asking again would never end.
            if (++selfLinksInARow_ >= std::max(countAds, 1)) {
                selfLinksInARow_ = 0;
                log("ICON name matched for a whole turn of the rotation: not fetching again");
                return;
            }
            beginFeed();
            return;
        }
        selfLinksInARow_ = 0;
        if (thumbnails == kThumbnailsPerFeed) {
            log("ICON: more than " + std::to_string(kThumbnailsPerFeed) +
                " games of the feed have the id " + std::to_string(id) +
                ": only the first ones fetch their thumbnails");
        }
        if (thumbnails++ >= kThumbnailsPerFeed) continue;
        log("starting thumb setting : " + shownAddress(thumbURL));
        startSequence("setThumb");
    }
}

Sequence PromoIcon::setThumb() {
    std::shared_ptr<HttpRequest> download = engine().http().get(thumbURL);
    co_await WaitFor(download);
    if (download->progress() != 1) co_return;
    // Shown only as a picture: anything else the server sent leaves the icon hidden. A picture
    // is decoded away from the frame loop; the icon waits for it as for the download.
    std::shared_ptr<TextureDecode> decoding =
        engine().decodeTexture("PromoIcon " + gameObject().path(), download->text());
    co_await WaitFor(decoding);
    if (const Status& decoded = decoding->status(); !decoded) {
        log("thumbnail " + shownAddress(download->address()) + " not shown: " + decoded.error());
        co_return;
    }
    if (RawImage* image = promoImage.get()) image->texture = "PromoIcon " + gameObject().path();
    if (Text* label = gameName.get()) label->text = promoText;
    setAlpha(1);
}

void PromoIcon::goPromoGame() {
    engine().openUrl(link);
    selfLinksInARow_ = 0;
    beginFeed();
}

std::string PromoIcon::feedAddress() const {
    std::string platform = engine().platformName();
    if (platform == "Android") return crossPromoXMLUrlAndroid;
    if (platform == "iPhone") return crossPromoXMLUrlIOS;
    return crossPromoXMLUrlWeb;
}

void PromoIcon::setAlpha(float alpha) {
    if (auto* group = gameObject().getComponent<CanvasGroup>()) group->alpha = alpha;
}

Status PromoIcon::checkPlace(const PromoIcon& icon) {
    if (!icon.gameObject().getComponent<CanvasGroup>())
        return fail(
            "expected a CanvasGroup on the same object, whose alpha shows and hides the icon");
    return {};
}

} // namespace lifesim

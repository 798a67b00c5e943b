// The cross-promotion icon: fetches a small XML feed of other games, picks one of them in
// rotation, downloads its thumbnail and shows it with the game's text; pressing the icon opens the
// game's link and moves on to the next game.
//
// The object needs a CanvasGroup: its alpha hides (0) and shows (1) the whole icon. The feed
// address is scene data, one per platform: Android, iPhone, and the web one for every other
// platform (also the desktop and headless game).
//
// The feed:
//   <games>
//     <count id="2"/>                      number of games in the rotation (the last one wins)
//     <game id="1">                        1-based position in the rotation
//       <promoText>...</promoText> <thumbURL>...</thumbURL> <Link>...</Link>
//     </game>
//   </games>
// Ids are decimal 16-bit integers. A feed that is not well-formed, an id that is missing or not
// such a number, or a picked game without one of its three child elements ends the processing of
// that feed with an error line; the icon stays hidden.
//
// The rotation position pickGame is shared by every icon for the whole run; each fetched feed
// steps it once (1, 2, ..., countAds, 1, ...). A picked game whose link is this application's own
// store page is skipped and the feed fetched again; after a whole turn of the rotation of nothing
// but such games the icon stops fetching and stays hidden, so a feed that only lists this game
// cannot keep it asking the server forever. Entries that share the picked id each fetch their own
// thumbnail, the first four of a feed only, so a feed of thousands cannot start thousands.
#pragma once

#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/xml_reader.h"

#include <string>

namespace lifesim {

class PromoIcon : public Component {
    LIFESIM_COMPONENT(PromoIcon)
public:
    std::string promoText; // from the feed: text of the picked game, shown in gameName
    std::string thumbURL;  // from the feed: the picked game's thumbnail
    std::string link;      // from the feed: the picked game's page, opened by goPromoGame
    Ref<Text> gameName;
    std::string crossPromoXMLUrlIOS;
    std::string crossPromoXMLUrlWeb; // every platform other than Android and iPhone
    std::string crossPromoXMLUrlAndroid;
    Ref<RawImage> promoImage;
    int countAds = 3; // games in the rotation; the feed's count replaces it
    // The position in the rotation, for the whole run; the game whose id equals it is shown.
    static double pickGame;

    void ProcessGamesCount(const XmlNodeList& counts);
    void ProcessGames(const XmlNodeList& games);
    Sequence setThumb();
    void goPromoGame();

    // Tests: the rotation as at the start of a run.
    static void resetStatics() { pickGame = 0; }

    static void describe(Describe<PromoIcon>& d) {
        d.field("promoText", &PromoIcon::promoText)
            .field("thumbURL", &PromoIcon::thumbURL)
            .field("link", &PromoIcon::link)
            .field("gameName", &PromoIcon::gameName)
            .field("crossPromoXMLUrlIOS", &PromoIcon::crossPromoXMLUrlIOS)
            .field("crossPromoXMLUrlWeb", &PromoIcon::crossPromoXMLUrlWeb)
            .field("crossPromoXMLUrlAndroid", &PromoIcon::crossPromoXMLUrlAndroid)
            .field("promoImage", &PromoIcon::promoImage)
            .field("countAds", &PromoIcon::countAds);
        d.op("setThumb", &PromoIcon::setThumb).op("goPromoGame", &PromoIcon::goPromoGame);
        d.check(&PromoIcon::checkPlace);
    }

protected:
    void onFirstFrame() override;

private:
    Sequence feed();
    void beginFeed();
    std::string feedAddress() const;
    void setAlpha(float alpha);
    static Status checkPlace(const PromoIcon& icon);

    std::string feedBeingRead_; // the address of the feed being processed, for error lines
    int selfLinksInARow_ = 0;   // feeds fetched again because the picked game was this one
};

} // namespace lifesim

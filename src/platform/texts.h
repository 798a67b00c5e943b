// The texts the game shows, by key, in the player's language: the language table of the data
// (data/lang/<code>.json, loaded with the assets). Scene data names a text by its key
// ({"key": "menu.play"} in a text field); code asks for one here:
//
//   label->text = engine().texts().text("settings.music", {std::to_string(volume)});
//
// "{0}", "{1}"... in a text stand for its arguments, in order. A key the table lacks is written
// as an error line naming the language file and the key, and shows as the key itself.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class Texts {
public:
    virtual ~Texts() = default;

    virtual std::string text(std::string_view key,
                             std::initializer_list<std::string_view> args = {}) = 0;
    virtual bool has(std::string_view key) const = 0;

    // The language codes of the table, in the order of data/lang/languages.json (the first is
    // the default), and the one the texts are shown in now.
    virtual std::vector<std::string> languages() const = 0;
    virtual const std::string& language() const = 0;
    // Shows every text that scene data named by key in this language from now on, those on
    // screen too; a code the table does not have changes nothing. Texts that code set stay as
    // they were until it sets them again.
    virtual void setLanguage(std::string_view code) = 0;
};

} // namespace lifesim

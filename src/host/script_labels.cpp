/*
 * Finds buttons through the text shown on them or below them. Both public functions pass a visitor
 * to one recursive walk over the scene roots and then the survivors, so their results come in tree
 * order. The button pointers are borrowed from the objects' component lists and are not owned by
 * the caller.
 */
#include "host/script_labels.h"

#include "platform/ui/text.h"

#include <functional>

namespace lifesim {

namespace {

// The first text shown on the object or below it, tree order.
const Text* labelOf(const GameObject& object) {
    // An object's own Text wins over those below it, even when its string is empty.
    if (const Text* text = object.getComponent<Text>()) return text;
    for (auto& child : object.children())
        if (const Text* text = labelOf(*child)) return text;
    return nullptr;
}

bool shows(const GameObject& object, const std::string& label) {
    if (const Text* text = object.getComponent<Text>(); text && text->text == label) return true;
    for (auto& child : object.children())
        if (shows(*child, label)) return true;
    return false;
}

void eachButton(const World& world, const std::function<void(Button&)>& visit) {
    std::function<void(const GameObject&)> walk = [&](const GameObject& object) {
        for (auto& c : object.components())
            if (auto* button = dynamic_cast<Button*>(c.get())) visit(*button);
        for (auto& child : object.children()) walk(*child);
    };
    for (auto& root : world.sceneRoots()) walk(*root);
    for (auto& root : world.survivors()) walk(*root);
}

} // namespace

std::vector<Button*> buttonsLabelled(const World& world, const std::string& label) {
    std::vector<Button*> found;
    eachButton(world, [&](Button& button) {
        // Any Text below the button may match, while pressableLabels lists just the first. A
        // button showing "Buy" and then "50" is found by either, but listed as "Buy".
        if (shows(button.gameObject(), label)) found.push_back(&button);
    });
    return found;
}

std::vector<std::string> pressableLabels(const World& world) {
    std::vector<std::string> labels;
    eachButton(world, [&](Button& button) {
        if (!button.canBePressed()) return;
        if (const Text* text = labelOf(button.gameObject())) labels.push_back(text->text);
    });
    return labels;
}

} // namespace lifesim

// The world packages' components the game reaches through src/platform: colliders, rigid bodies,
// the car and its camera, the navigation agent and the colour picker. Their behaviour lives with
// the physics and navigation worlds; this file registers them and holds their small operations.
#include "engine/type_registry.h"
#include "platform/camera.h"
#include "platform/colour_picker.h"
#include "platform/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/car_controller.h"

namespace lifesim {

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (c == RigidbodyConstraints::FreezeAll) velocity_ = {};
}

void ColourPicker::Apply(int index) {
    if (index < 0 || index >= static_cast<int>(colours.size())) {
        log("error: ColourPicker on " + gameObject().path() + ": no colour " +
            std::to_string(index));
        return;
    }
    // Material colours are per renderer here: a repaint changes this car, not every car.
    if (GameObject* target = receiver.get()) {
        std::vector<GameObject*> pending{target};
        while (!pending.empty()) {
            GameObject* o = pending.back();
            pending.pop_back();
            for (auto& c : o->components())
                if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->color = colours[index];
            for (auto& child : o->children()) pending.push_back(child.get());
        }
    }
    if (GameObject* confirm = confirmButton.get()) confirm->setActive(true);
}

namespace {

// Whether the button calls this picker's Apply.
bool appliesTo(const Button& button, const GameObject& picker) {
    for (const OperationCall& call : button.onClick)
        if (call.target.get() == &picker && call.type == &typeInfoOf<ColourPicker>() &&
            call.operation && call.operation->name == "Apply")
            return true;
    return false;
}

} // namespace

void ColourPicker::onCreated() {
    GameObject& panel = gameObject();
    for (auto& child : panel.children())
        if (const Button* b = child->getComponent<Button>(); b && appliesTo(*b, panel)) return;
    const OperationInfo* apply = typeInfoOf<ColourPicker>().findOperation("Apply");
    float step = swatchSize + swatchSpacing;
    float first = -step * float(colours.size() - 1) / 2;
    for (size_t i = 0; i < colours.size(); ++i) {
        auto made = std::make_unique<GameObject>(engine(), "Swatch" + std::to_string(i));
        made->transform().setLocalPosition({first + step * float(i), 0, 0});
        GameObject& swatch = panel.addChild(std::move(made));
        UIRect& rect = swatch.addComponent<UIRect>();
        rect.width = rect.height = swatchSize;
        swatch.addComponent<Image>().color = colours[i];
        OperationCall call;
        call.target = &panel;
        call.type = &typeInfoOf<ColourPicker>();
        call.operation = apply;
        call.argument = int(i);
        swatch.addComponent<Button>().onClick.push_back(call);
    }
}

void registerWorldComponents(TypeRegistry& registry) {
    registry.add<Camera, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody,
                 CarController, CarCamera, NavMeshAgent, ColourPicker>();
}

} // namespace lifesim

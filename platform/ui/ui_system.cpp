#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
void UIAnchor::OnCreated() {
    GetEngine().UI().AddAnchor(GetEngine(), *this);
}

UIButton* UISystem::PressedButton(Engine& engine) const {
    if (!pressed_) return nullptr;
    SceneObject* object = engine.GetScene().Resolve(pressedObject_);
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    // The button may have been removed during the press, so the stored pointer is only compared
    // with the object's live components, not dereferenced.
    for (const auto& c : object->Components())
        if (c.get() == pressed_) return pressed_;
    return nullptr;
}

CanvasFrame UISystem::FrameOf(const Canvas& canvas, Vec2 screen) const {
    return isle::FrameOf(canvas, screen, SafeInsets(screen));
}

std::optional<UISystem::Placement> UISystem::PlacementOf(Engine& engine, UIAnchor& a) const {
    SceneObject& object = a.Object();
    if (!a.enabled || !object.ActiveInHierarchy()) return std::nullopt;
    const Canvas* canvas = CanvasOf(object);
    if (!canvas || &canvas->Object() == &object) return std::nullopt;
    const CanvasFrame frame = FrameOf(*canvas, engine.ScreenSize());
    // Into the parent's frame, which may itself sit anywhere on the canvas.
    return Placement{frame, a.stretch ? a.offset : AnchoredPoint(frame, a),
                     canvas->GetTransform().WorldToLocal() * object.transform.Parent()->LocalToWorld()};
}

void UISystem::Place(UIAnchor& a, const Placement& p) {
    SceneObject& object = a.Object();
    const Vec3 local = Vec3(glm::inverse(p.canvasFromParent) * Vec4(p.point, 0, 1));
    object.transform.SetLocalPosition({local.x, local.y, object.transform.LocalPosition().z});
    if (a.stretch) Cover(a, p.frame);
}

void UISystem::Cover(UIAnchor& a, const CanvasFrame& frame) {
    // A unit over each edge, so no soft border shows at the screen's rim.
    const Vec2 cover = frame.size + Vec2{2};
    if (auto* image = a.Object().GetComponent<UIImage>()) image->size = cover;
    if (auto* button = a.Object().GetComponent<UIButton>()) button->size = cover;
}

void UISystem::LayOut(Engine& engine, UIAnchor& a) const {
    if (const std::optional<Placement> p = PlacementOf(engine, a)) Place(a, *p);
}

// The same placement as above, from what the entry kept where nothing it stands on moved:
// most anchors stand still for good, and this runs twice a frame for each.
void UISystem::LayOut(AnchorEntry& e, const FrameMemo& memo) const {
    UIAnchor& a = *e.anchor;
    SceneObject& object = a.Object();
    if (!a.enabled || !object.ActiveInHierarchy()) return;
    if (e.canvasReparents != memo.reparents || e.canvasCount != memo.canvasCount) {
        e.canvas = CanvasOf(object);
        e.canvasReparents = memo.reparents;
        e.canvasCount = memo.canvasCount;
        e.multiplied = false;
    }
    const Canvas* canvas = e.canvas;
    if (!canvas || &canvas->Object() == &object) return;
    if (!e.framed || e.framedScreen != memo.screen || !(e.framedSafe == memo.safe) ||
        e.framedScaling != canvas->scaleWithScreen || e.framedReference != canvas->referenceResolution) {
        e.frame = isle::FrameOf(*canvas, memo.screen, memo.safe);
        e.framed = true;
        e.framedScreen = memo.screen;
        e.framedSafe = memo.safe;
        e.framedScaling = canvas->scaleWithScreen;
        e.framedReference = canvas->referenceResolution;
    }
    const CanvasFrame& frame = e.frame;
    bool moved = !e.placed;
    const Transform& parent = *object.transform.Parent();
    // The parent has not changed since its matrix was taken, nor has the canvas above it
    // (whose changes reach the parent's count): the product stands without reading them.
    if (!e.multiplied || parent.Changes() != e.parentChanges) {
        const Mat4& parentWorld = parent.LocalToWorld();
        const Mat4& canvasInverse = canvas->GetTransform().WorldToLocal();
        e.parentChanges = parent.Changes();
        if (!e.multiplied || parentWorld != e.parentWorld || canvasInverse != e.canvasInverse) {
            e.parentWorld = parentWorld;
            e.canvasInverse = canvasInverse;
            e.multiplied = true;
            // Into the parent's frame, which may itself sit anywhere on the canvas.
            const Mat4 canvasFromParent = canvasInverse * parentWorld;
            if (canvasFromParent != e.canvasFromParent) moved = true;
            e.canvasFromParent = canvasFromParent;
        }
    }
    const Vec2 point = a.stretch ? a.offset : AnchoredPoint(frame, a);
    Transform& transform = object.transform;
    // Laid out from the same screen, anchor and frames, and left where it was put. (A
    // stretched one also sizes its image, which others may change: that is always redone.)
    if (!moved && point == e.point && transform.LocalPosition() == e.local) {
        if (a.stretch) Cover(a, frame);
        return;
    }
    Place(a, Placement{frame, point, e.canvasFromParent});
    e.placed = true;
    e.point = point;
    e.local = transform.LocalPosition();
}

void UISystem::AddAnchor(Engine& engine, UIAnchor& anchor) {
    anchors_.push_back({anchor.Object().Handle(), &anchor});
    LayOut(engine, anchor);
}

void UISystem::LayOutAnchors(Engine& engine) {
    Scene& scene = engine.GetScene();
    if (anchorsCheckedAt_ != scene.DestroyedCount()) {
        anchorsCheckedAt_ = scene.DestroyedCount();
        std::erase_if(anchors_, [&](const AnchorEntry& e) {
            SceneObject* o = scene.Resolve(e.object);
            return !o || o->IsDestroyed();
        });
    }
    const Vec2 screen = engine.ScreenSize();
    const FrameMemo memo{.canvasCount = scene.All<Canvas>().size(),
                         .reparents = scene.ReparentCount(),
                         .screen = screen,
                         .safe = SafeInsets(screen)};
    for (AnchorEntry& e : anchors_)
        LayOut(e, memo);
}

void UISystem::Late(Engine& engine) {
    LayOutAnchors(engine);
}

void UISystem::AfterInput(Engine& engine) {
    LayOutAnchors(engine);
    PointerInput& input = engine.Pointer();
    const PointerState& pointer = input.State();
    const Vec2 screen = engine.ScreenSize();
    if (!pointer.pressedThisFrame && !pointer.releasedThisFrame && !pressed_ && !heldByImage_) {
        input.SetTakenByUI(false);
        return;
    }
    const std::vector<UIElement> elements = CollectUI(engine.GetScene());
    auto buttonAt = [&](Vec2 p) -> UIButton* {
        const UIElement* hit = HitTestUI(elements, p, screen);
        return hit ? ButtonFor(*hit->object) : nullptr;
    };

    bool taken = PressedButton(engine) != nullptr || heldByImage_;
    if (pointer.pressedThisFrame) {
        const UIElement* hit = HitTestUI(elements, pointer.position, screen);
        UIButton* b = hit ? ButtonFor(*hit->object) : nullptr;
        pressed_ = nullptr;
        heldByImage_ = false;
        if (b && b->interactable) {
            pressed_ = b;
            pressedObject_ = b->Object().Handle();
        } else if (hit) {
            // A panel, the curtain or a switched-off button: the press lands on the UI and
            // goes no further, but clicks nothing.
            heldByImage_ = true;
        }
        taken = hit != nullptr;
    }
    if (pointer.releasedThisFrame) {
        UIButton* held = PressedButton(engine);
        pressed_ = nullptr;
        heldByImage_ = false;
        // Sliding off the button before lifting the finger cancels the tap.
        if (held && held->interactable && buttonAt(pointer.position) == held && held->Clickable())
            held->Click();
    }
    input.SetTakenByUI(taken);
}
} // namespace isle

// SPDX-License-Identifier: MIT
#include "core/re_skin_character.h"

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace ka {

namespace {

// Recolours a fighter's body parts and hangs extra shapes on them for its costume and face. Start
// reads the stored skin id, Apply looks up each part's look by atlas name and passes it to
// DressPart, and ApplyFace goes through DrawFace; both end in AddShape. The created objects are
// remembered in two separate lists, so skin and face can each be replaced without touching the
// other.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SpriteShape ShapeOf(DecoShape s) {
    switch (s) {
        case DecoShape::Rect:
            return SpriteShape::Rect;
        case DecoShape::RoundedRect:
            return SpriteShape::RoundedRect;
        case DecoShape::Circle:
            return SpriteShape::Circle;
        case DecoShape::Capsule:
            return SpriteShape::Capsule;
        case DecoShape::Polygon:
            return SpriteShape::Polygon;
    }
    // Reached only by a value outside the enumeration.
    return SpriteShape::Rect;
}

// The part's full size in its own units: a circle's diameter both ways.
Vec2 PartSize(const SpriteRenderer& r) { return r.shape == SpriteShape::Circle ? Vec2{r.size.x, r.size.x} : r.size; }

// Sizes, offsets and points in a Deco are fractions of `unit`: a size of {0.5, 0.1} on a part of
// 0.4 by 1.0 becomes 0.2 by 0.1.
GameObject* AddShape(GameObject& parent, const Deco& d, Vec2 unit, int baseOrder, Color outline, float outlineWidth) {
    GameObject* o = parent.world().CreateObject("Skin shape", &parent);
    o->SetLayer(parent.layer());
    auto* r = o->AddComponent<SpriteRenderer>();
    r->shape = ShapeOf(d.shape);
    r->size = {d.size.x * unit.x, d.size.y * unit.y};
    r->offset = {d.offset.x * unit.x, d.offset.y * unit.y};
    r->cornerRadius = 0.25f * std::min(r->size.x, r->size.y);
    for (Vec2 p : d.points) r->points.push_back({p.x * unit.x, p.y * unit.y});
    r->color = d.color;
    // Relative to the part, so a negative order draws behind it.
    r->sortingOrder = baseOrder + d.order;
    if (d.outlined) {
        r->outlineColor = outline;
        r->outlineWidth = outlineWidth;
    }
    return o;
}

}  // namespace

int GetSkins(bool isB) {
    const int id = isB ? keys::LeftSkin.Get() : keys::RightSkin.Get();
    return id >= 0 && id < kSkinCount ? id : 0;
}

// `unit` comes from the part even for shapes hung on `face`. Without a `face` those shapes fall
// back to the part itself. A part with no outline width lends its shapes 0.04 * 0.8 = 0.032.
std::vector<GameObject*> DressPart(SpriteRenderer& part, const PartLook& look, Color tint, Color outline,
                                   GameObject* face) {
    part.color = Times(look.color, tint);
    part.outlineColor = outline;
    std::vector<GameObject*> made;
    const Vec2 unit = PartSize(part);
    const float width = part.outlineWidth > 0 ? part.outlineWidth : 0.04f;
    for (const Deco& d : look.decos) {
        GameObject* parent = d.onFace && face ? face : part.gameObject();
        made.push_back(AddShape(*parent, d, unit, part.sortingOrder, outline, width * 0.8f));
    }
    return made;
}

std::vector<GameObject*> DrawFace(GameObject& face, int faceId, float headSize, int order, Color outline) {
    std::vector<GameObject*> made;
    for (const Deco& d : FaceDecos(faceId))
        made.push_back(AddShape(face, d, {headSize, headSize}, order, outline, headSize * 0.03f));
    return made;
}

std::vector<SpriteRenderer*> ReSkinCharacter::Parts() const {
    return {sprHead, than, than1, taytrai, tayphai, chantrai, chanphai, taytrai1, tayphai1, chantrai1, chanphai1};
}

// The skin goes first because ApplyFace takes its outline colour from `skinID`.
void ReSkinCharacter::Start() {
    Apply(GetSkins(isB));
    if (GameManager* hub = GameManager::instance.get()) ApplyFace(isB ? hub->AccesorieB : hub->AccesorieR);
}

// Safe to repeat: the previous shapes are destroyed and both lists emptied before new ones are
// made. A missing renderer or look skips that part, which then also stays out of `_listOutline`.
void ReSkinCharacter::Apply(int id) {
    if (id < 0 || id >= kSkinCount) id = 0;
    skinID = id;
    for (GameObject* o : m_skinShapes) world().Destroy(o);
    m_skinShapes.clear();
    _listOutline.clear();
    const Color tint = SkinTint(id, isB), outline = SkinOutline(id);
    // The index `p` serves as both the position in this list and the BodyPart value, so the two
    // orders must agree.
    const std::vector<SpriteRenderer*> parts = Parts();
    for (int p = 0; p < kBodyPartCount; ++p) {
        SpriteRenderer* r = parts[p];
        if (!r) continue;
        const PartLook* look = SkinAtlas(AtlasName(id, static_cast<BodyPart>(p)));
        if (!look) continue;
        for (GameObject* o : DressPart(*r, *look, tint, outline, face)) {
            m_skinShapes.push_back(o);
            auto* s = o->GetComponent<SpriteRenderer>();
            if (s->outlineWidth > 0) _listOutline.push_back(s);
        }
        _listOutline.push_back(r);
    }
    for (SpriteRenderer* r : _listOutline) r->outlineColor = outline;
}

void ReSkinCharacter::ApplyFace(int id) {
    // Wraps any id into range, negatives too: with thirty faces, -1 becomes 29 and 31 becomes 1.
    faceID = ((id % kFaceCount) + kFaceCount) % kFaceCount;
    for (GameObject* o : m_faceShapes) world().Destroy(o);
    m_faceShapes.clear();
    if (!face || !sprHead) return;
    // Face 0 is the plain dot the ragdoll already has.
    if (plainEye) plainEye->SetEnabled(faceID == 0);
    if (faceID == 0) return;
    m_faceShapes = DrawFace(*face, faceID, sprHead->size.x, sprHead->sortingOrder, SkinOutline(skinID));
}

}  // namespace ka

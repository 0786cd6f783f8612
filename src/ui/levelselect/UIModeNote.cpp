/*
 * Opens a message panel and plays its growing-in as one tween sequence, which OK may cut short.
 */
#include "src/ui/levelselect/UIModeNote.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/common/ports/ILevelSounds.h"

void UIModeNote::Reflect(engine::FieldVisitor& v) {
    UIPanelBaseWithBackPlate::Reflect(v);
    v.Ref("text", text);
    v.Ref("okButton", okButton);
}

void UIModeNote::Awake() {
    UIPanelBaseWithBackPlate::Awake();
    if (okButton) ok_ = okButton->onClick.Connect([this] { OnAccept(); });
}

void UIModeNote::Show(const std::string& message) {
    if (text) text->text = message;
    OpenPanel();
    engine::Object* box = myPanel ? &myPanel->gameObject() : nullptr;
    engine::Object* button = okButton ? &okButton->gameObject() : nullptr;
    // A second Show while the first still grows starts over, rather than having two sequences
    // scale the same objects.
    mySequence_.Kill();
    engine::Sequence s = engine::Tweens::NewSequence(world());
    if (box) {
        box->SetLocalScale({0.f, 0.f});
        s.Append(engine::Tweens::Scale(*box, 1.f, SCALE_DURATION));
    }
    // The box grows from 0 to 0.1 s, nothing moves until 0.2 s, and the button grows until 0.3 s.
    s.AppendInterval(SCALE_DURATION);
    if (button) {
        button->SetLocalScale({0.f, 0.f});
        s.Append(engine::Tweens::Scale(*button, 1.f, SCALE_DURATION));
    }
    s.SetLink(&gameObject());
    mySequence_ = s;
}

void UIModeNote::OnAccept() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    // Completing the sequence leaves box and button at full scale even when OK comes before the
    // growing ends.
    mySequence_.Kill(/*complete=*/true);
    ClosePanel();
}

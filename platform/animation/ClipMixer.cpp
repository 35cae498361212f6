/*
 * Samples each track of a clip, finds the object it drives and writes the value there, mixing two
 * clips while a fade runs. Update moves both playbacks on, applies the pose, settles the fade and
 * the playing flag and only then delivers events, because a handler may start another clip or
 * destroy the owner. Play, CrossFade and Stop raise the generation that delivery watches.
 */
#include "platform/animation/ClipMixer.h"

#include <algorithm>
#include <vector>

#include "platform/animation/AnimationTargets.h"
#include "platform/animation/ObjectProperty.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// The pointers lead into the clip and the scene, so a sample is used within one Apply and not
// kept.
struct Sample {
    GameObject* target = nullptr;
    const ClipTrack* track = nullptr;
    glm::vec4 value{0.0f};
    const Asset<Texture>* picture = nullptr;
};

std::vector<Sample> SampleClip(const ClipPlayback& playback, GameObject& root) {
    std::vector<Sample> samples;
    const AnimationClip* clip = playback.clip();
    if (!clip) return samples;
    for (const ClipTrack& track : clip->tracks) {
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        Sample& s =
            samples.emplace_back(Sample{target, &track, track.Sample(playback.time()), nullptr});
        if (track.property == AnimatedProperty::Picture)
            s.picture = &track.KeyAt(playback.time()).picture;
    }
    return samples;
}

void Write(const Sample& s, const glm::vec4& value) {
    if (s.track->property == AnimatedProperty::Picture) {
        WritePicture(*s.target, *s.picture);
    } else {
        WriteProperty(*s.target, s.track->property, value, s.track->dimension);
    }
}

const Sample* Match(const std::vector<Sample>& samples, const Sample& s) {
    for (const Sample& other : samples) {
        if (other.target == s.target && other.track->property == s.track->property) return &other;
    }
    return nullptr;
}

// Mixes `s` in with `weight` over `base` (the other clip's value, else the
// object's own); a switching property takes the side that weighs more.
void Blend(const Sample& s, const Sample* base, float weight) {
    // With no base and a weight below 0.5 nothing is written, so the object keeps its value.
    if (s.track->IsDiscrete()) {
        if (weight >= 0.5f) {
            Write(s, s.value);
        } else if (base) {
            Write(*base, base->value);
        }
        return;
    }
    // From 10 towards 20 at weight 0.25 gives 12.5.
    const glm::vec4 from = base ? base->value : ReadProperty(*s.target, s.track->property);
    Write(s, from + (s.value - from) * weight);
}

}  // namespace

void ClipMixer::Play(std::shared_ptr<const AnimationClip> clip, float speed) {
    m_previous.reset();
    Start(std::move(clip), speed);
}

void ClipMixer::CrossFade(std::shared_ptr<const AnimationClip> clip, float speed, float seconds) {
    // The length must be positive because weight() divides by it. A stopped or ended clip stays in
    // m_current, so a fade can still leave from its pose; a fade begun during another drops the
    // older clip.
    if (m_current && seconds > 0.0f) {
        m_previous = std::move(m_current);
        m_fadeSeconds = seconds;
        m_fadeElapsed = 0.0f;
    } else {
        m_previous.reset();
    }
    Start(std::move(clip), speed);
}

void ClipMixer::Start(std::shared_ptr<const AnimationClip> clip, float speed) {
    m_current.emplace(std::move(clip), speed);
    m_playing = true;
    ++m_generation;
}

void ClipMixer::Stop() {
    m_playing = false;
    m_previous.reset();
    ++m_generation;
}

float ClipMixer::weight() const {
    return m_previous ? std::min(1.0f, m_fadeElapsed / m_fadeSeconds) : 1.0f;
}

void ClipMixer::Update(Component& owner, GameObject& root, float seconds) {
    if (!m_playing || !m_current) return;
    if (m_previous) {
        m_previous->Advance(seconds);
        m_fadeElapsed += seconds;
    }
    const std::vector<ClipEvent> passed = m_current->Advance(seconds);
    Apply(root);
    if (m_previous && m_fadeElapsed >= m_fadeSeconds) m_previous.reset();
    if (m_current->finished()) m_playing = false;

    const int generation = m_generation;
    const Ref<Component> self(&owner);
    for (const ClipEvent& event : passed) {
        // Handlers may add or remove components, so the receivers are gathered as references
        // before the first call.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : root.components()) {
            if (dynamic_cast<AnimationEventReceiver*>(component.get()))
                receivers.emplace_back(component.get());
        }
        for (const Ref<Component>& receiver : receivers) {
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(receiver.Get());
                r && !receiver->isDestroying()) {
                r->OnAnimationEvent(event.function, event.value);
            }
            // Checked before the generation is read, as the mixer goes with its owner.
            if (!self) return;
        }
        // The other receivers still got this event, but the later events belong to a clip that was
        // replaced or stopped.
        if (generation != m_generation) return;
    }
}

void ClipMixer::Apply(GameObject& root) const {
    if (!m_current) return;
    const std::vector<Sample> now = SampleClip(*m_current, root);
    if (!m_previous) {
        for (const Sample& s : now) Write(s, s.value);
        return;
    }
    const float w = weight();
    const std::vector<Sample> before = SampleClip(*m_previous, root);
    for (const Sample& s : now) Blend(s, Match(before, s), w);
    // Tracks that only the leaving clip has fade back towards the object's own value: at weight
    // 0.25 they still count for 0.75.
    for (const Sample& s : before) {
        if (!Match(now, s)) Blend(s, nullptr, 1.0f - w);
    }
}

}  // namespace engine

// Sources and the listener as components of game objects.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup {

// Resets the frame loop before and after each test, so objects and listeners that one test leaves
// behind don't reach the next.
class AudioComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
    }
    void TearDown() override { FrameLoop::reset(); }
    // 4800 frames at 48,000 Hz last 0.1 s. Each call makes a new clip, and being static lets the
    // captureless template builder below call it.
    static std::shared_ptr<AudioClip> clip() { return AudioClip::create("Nada", std::vector<float>(4800, 0.25f), 1, 48000); }
};

TEST_F(AudioComponents, ASourceFollowsItsObjectAndItsEnabledState) {
    GameObject* go = GameObject::create("Motor");
    auto* s = go->addComponent<AudioSourceComponent>();
    s->setClip(clip());
    // Looping keeps isPlaying from turning false merely because the 0.1 s clip ran out.
    s->setLoop(true);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    go->transform().setPosition(Vector3(3, 0, 4));
    // The voice is read only after a frame has run, which gives the component the chance to pass
    // the new position on.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(s->voice().position(), Vector3(3, 0, 4));
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();  // a disabled source stays silent
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);  // plays again on enable, as set to
    EXPECT_TRUE(s->isPlaying());
    // With playOnAwake off, deactivating the object stops the source and activating it doesn't
    // start it again.
    s->playOnAwake = false;
    go->setActive(false);
    go->setActive(true);
    EXPECT_FALSE(s->isPlaying());
    // Found among the children, inactive ones too.
    GameObject* child = GameObject::create("Anak", &go->transform());
    child->addComponent<AudioSourceComponent>();
    child->setActive(false);
    // Two, because the search includes the object it starts from: Motor's own source and the
    // inactive one on Anak.
    EXPECT_EQ(go->getComponentsInChildren<AudioSourceComponent>(true).size(), 2u);
}

TEST_F(AudioComponents, ACopyGetsItsOwnVoiceWithTheSameSettings) {
    // Both copies must share one clip. clip() returns a new one per call, so the comparison below
    // would fail if the builder ran once for each copy.
    Resources::registerTemplate("Uji/Sumber", [](GameObject& root) {
        auto* s = root.addComponent<AudioSourceComponent>();
        s->setClip(clip());
        s->setLoop(true);
        s->setVolume(0.3f);
        s->setPitch(1.4f);
        s->setSpatialBlend(0.5f);
    });
    GameObject* tpl = Resources::loadTemplate("Uji/Sumber");
    GameObject* a = instantiate(*tpl, Vector3(), Quaternion::identity());
    GameObject* b = instantiate(*tpl, Vector3(), Quaternion::identity());
    auto* sa = a->getComponent<AudioSourceComponent>();
    auto* sb = b->getComponent<AudioSourceComponent>();
    ASSERT_TRUE(sa && sb);
    EXPECT_NE(&sa->voice(), &sb->voice());
    EXPECT_EQ(sa->clip(), sb->clip());
    EXPECT_FLOAT_EQ(sb->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sb->pitch(), 1.4f);
    EXPECT_FLOAT_EQ(sb->spatialBlend(), 0.5f);
    EXPECT_TRUE(sa->isPlaying());  // looping copies start on their own
    // Changes one copy last, to show that the other keeps its 0.3.
    sa->setVolume(0.9f);
    EXPECT_FLOAT_EQ(sb->volume(), 0.3f);
}

TEST_F(AudioComponents, TheSceneHearsThroughTheNewestEnabledListener) {
    GameObject* cam = GameObject::create("Kamera");
    cam->transform().setPosition(Vector3(1, 2, 3));
    auto* first = cam->addComponent<AudioListenerComponent>();
    EXPECT_EQ(AudioListenerComponent::current(), first);
    // No frame has run yet, so adding the component has to pass the position to the engine's
    // listener by itself.
    EXPECT_EQ(AudioEngine::shared().listener().position(), Vector3(1, 2, 3));
    GameObject* other = GameObject::create("Kamera2");
    auto* second = other->addComponent<AudioListenerComponent>();
    EXPECT_EQ(AudioListenerComponent::current(), second);
    second->setEnabled(false);
    EXPECT_EQ(AudioListenerComponent::current(), first);
    // The second listener is still disabled, so with the first one gone there is none to fall back
    // to.
    destroyImmediate(cam);
    EXPECT_EQ(AudioListenerComponent::current(), nullptr);
}

TEST(WavWriter, WritesWhatTheDecoderReadsBack) {
    // The process id in the name keeps parallel test runs from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("zup-wav-" + std::to_string(::getpid()) + ".wav");
    std::vector<float> s{0, 0.5f, -0.5f, 0.25f, 2.0f, -2.0f};  // out of range clips
    ASSERT_TRUE(WavWriter::write(path.string(), s, 2, 22050));
    auto back = AudioClip::loadFile(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    ASSERT_EQ(back->data().size(), s.size());
    // Samples 4 and 5 went in as 2.0 and -2.0 and come back at the limits; the tolerance leaves
    // room for rounding in the stored format.
    EXPECT_NEAR(back->data()[1], 0.5f, 1e-3);
    EXPECT_NEAR(back->data()[4], 1.0f, 1e-3);
    EXPECT_NEAR(back->data()[5], -1.0f, 1e-3);
    std::string error;
    EXPECT_FALSE(WavWriter::write(path.string(), s, 4, 22050, &error));  // 6 samples are not whole frames of 4
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WavWriter::write("/nonexistent-dir/x.wav", s, 2, 22050));
    std::filesystem::remove(path);
}

}  // namespace zup

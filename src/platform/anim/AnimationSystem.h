#pragma once
// Runs every enabled Animator, then every enabled RigBuilder, once a frame
// after updates and routines. Components register themselves when enabled;
// the frame hook exists while any is registered.

namespace zup {

class Animator;
class RigBuilder;

class AnimationSystem {
public:
    /// Evaluates the registered animators (each by its own clock) and then the rigs.
    static void step(float deltaTime, float unscaledDeltaTime);

    /// @name Registration by the components
    ///@{
    static void add(Animator* a);
    static void remove(Animator* a);
    static void add(RigBuilder* r);
    static void remove(RigBuilder* r);
    static int animatorCount();
    ///@}
};

}  // namespace zup

// The conductor's reactions, the lives bar and the heart beat.
#include "performance/main_script.h"
#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium {

namespace {
const std::shared_ptr<const AudioClip>& pick(
    const std::vector<std::shared_ptr<const AudioClip>>& clips, Random& random) {
  return clips.at(static_cast<std::size_t>(random.range(0, static_cast<int>(clips.size()))));
}
}  // namespace

void MainScript::MaestroAngry() {
  Sprite& lives = CountLifeObject->component<Sprite>();
  lives.set_fill_amount(lives.fill_amount() - 0.05f);
  runtime().routines().start(*this, "KickedHeart", KickedHeart());
  ClipAnimation& animation = Maestro->component<ClipAnimation>();
  animation.play("MAnimAngry");
  animation.play_queued("MAnimStay");
  AudioSource& voice = GamePanel->component<AudioSource>();
  if (!voice.is_playing()) voice.play_one_shot(pick(MaestroDissatisfiedSounds, runtime().random()));
  // The sprite's clamp turns the twentieth step's tiny negative value into exactly 0.
  if (lives.fill_amount() == 0.0f) WinLoseOpenPanel();
  chetchik = chetchik > 0 ? chetchik - 1 : 0;
}

void MainScript::MaestroRad() {
  GamePanel->component<AudioSource>().play_one_shot(
      pick(MaestroSatisfiedSounds, runtime().random()));
  Maestro->component<ClipAnimation>().play("MAnimTact");
  chetchik = 0;
}

Routine MainScript::KickedHeart() {
  // Every running instance takes a step per frame and they share time2, _direction and the
  // heart's alpha, so a second miss during a beat speeds it up instead of restarting it.
  while (true) {
    if (time2 == timeamt2) co_return;
    time2 += runtime().clock().delta_time();
    float& alpha = HeartBeat->component<AlphaAnimator>().alpha;
    if (alpha <= 0.2f) {
      _direction = true;
    } else if (alpha == 1.0f) {
      _direction = false;
    }
    alpha = _direction ? alpha + 0.1f : alpha - 0.1f;
    if (time2 < timeamt2) {
      co_await NextFrame{};
      continue;
    }
    alpha = 1;
    runtime().routines().stop(*this, "KickedHeart");
    time2 = 0;
    co_return;
  }
}

Routine MainScript::DelayedAnimation() {
  co_await WaitSeconds{startDelay};
  WinLosePanel->child(5).component<ClipAnimation>().play();
}

}  // namespace podium

#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>

namespace bombo {

class GameClock;
class SequenceRunner;

// What a sequence needs of the component that runs it: the runner, and the owner whose
// destruction or hiding stops it.
struct SequenceContext {
  SequenceRunner* runner = nullptr;
  const void* owner = nullptr;
};

template <class T>
concept SequenceOwner = requires(T& owner) {
  { owner.SequenceContextFor() } -> std::same_as<SequenceContext>;
};

// A routine that runs in steps with waits in game seconds between them, written as a coroutine:
//
//   Sequence SacaBola::TiraBola() {
//     ...
//     co_await Wait(1.0f);
//     ...
//   }
//
// Its first step runs at once, inside the call that starts it. The value returned can stop it.
class Sequence {
 public:
  struct promise_type {
    // A member coroutine of a component: the component is the owner.
    template <SequenceOwner Self, class... Args>
    explicit promise_type(Self& self, Args&...) : context(self.SequenceContextFor()) {}
    // A free coroutine whose first parameter names its runner and owner.
    template <class... Args>
    explicit promise_type(SequenceContext ctx, Args&...) : context(ctx) {}

    Sequence get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    SequenceContext context;
    std::uint64_t id = 0;
  };

  Sequence() = default;
  // Stops the sequence if it still runs; nothing after its current wait runs.
  void Stop();
  // True while the sequence has steps left to run.
  bool Running() const;

 private:
  Sequence(SequenceRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
  SequenceRunner* runner_ = nullptr;
  std::uint64_t id_ = 0;
};

// Awaited inside a sequence: resumes it once `seconds` of game time have passed, and never in the
// fixed step that started the wait.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
  float seconds;
};

// Awaited inside a sequence: resumes it in the next fixed step.
struct NextStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Runs the sequences of one game: resumes each when its wait is over, in the order the waits
// end (ties in the order they began), and stops the sequences of a destroyed or hidden owner.
class SequenceRunner {
 public:
  explicit SequenceRunner(const GameClock& clock) : clock_(clock) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Resumes every sequence whose wait is over. Called once every fixed step.
  void Step();
  // Stops every sequence of `owner`.
  void StopOwner(const void* owner);
  void Stop(std::uint64_t id);
  bool Running(std::uint64_t id) const;
  std::size_t Count() const { return entries_.size(); }
  std::size_t CountOf(const void* owner) const;

 private:
  friend struct Sequence::promise_type;
  friend struct Wait;
  friend struct NextStep;

  enum class State { Running, Waiting, Done };
  struct Entry {
    std::coroutine_handle<> handle;
    const void* owner;
    State state = State::Running;
    bool stopped = false;
    double wake = 0.0;
    std::uint64_t order = 0;
    std::uint64_t step = 0;  // the step the wait began in
  };

  std::uint64_t Register(std::coroutine_handle<> handle, const void* owner);
  void Sleep(std::uint64_t id, double seconds);
  void Finished(std::uint64_t id);
  void Collect();

  const GameClock& clock_;
  std::map<std::uint64_t, Entry> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t step_ = 0;
};

}  // namespace bombo

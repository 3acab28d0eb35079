// A thread with a GL context of its own, sharing textures with the renderer's, that allocates
// and uploads the pages a renderer hands it. On a software GL making a large texture's storage
// costs more than a frame (the driver zeroes it and the kernel maps it in), so the drawing
// thread leaves that to this one and binds the finished name. The upload is finished
// (glFinish) before the name is handed over; the renderer's context binds it afresh, which is
// what GL asks for a change made in one context to be seen in another.
// Deleting a page frees its storage wherever the last reference to it goes, which on a software
// GL is megabytes unmapped: the renderer hands the pages it lets go to this thread, which
// deletes them. With shared textures that is the name itself. With images the renderer's name
// goes at once, which only drops a reference, and what still holds the storage goes here: the
// texture this context kept beside the image it handed over, or, for a page the renderer made
// itself, an image made of it just before.
//
// Desktop only: the browser build has no threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/gl_renderer.h"

namespace eng {

class GLLoader final : public PageLoader {
 public:
  // How the loader's context is used. `bind` and `unbind` run on the loader's thread (first
  // and last thing it does); `destroy` on the thread that destroys the loader, after that.
  struct Context {
    std::function<bool()> bind;
    std::function<void()> unbind;
    std::function<void()> destroy;
    // Where the loader's context shares no textures with the renderer's (so that neither waits
    // on the other's texture lock while a page is made): `publish` (loader's thread) turns a
    // finished texture into a handle the renderer's context can take, 0 if it cannot; `adopt`
    // (renderer's thread, in wait()) makes the renderer's texture from it; `discard` (loader's
    // thread) drops a handle nobody took. Without them the contexts share textures and the
    // name itself is handed over.
    std::function<uintptr_t(uint32_t)> publish;
    std::function<uint32_t(uintptr_t)> adopt;
    std::function<void(uintptr_t)> discard;
    // With images (renderer's thread): a handle that keeps the storage of a texture of the
    // current context alive once its name is deleted, 0 if none can be made; `discard` drops
    // it on the loader's thread.
    std::function<uintptr_t(uint32_t)> hold;
  };
  // Null (the context destroyed) when the context cannot be made current on the thread.
  static std::unique_ptr<GLLoader> start(Context context);
  // A loader on a second context of the EGL display that this thread's current context belongs
  // to, current with no surface. Images: the two contexts share nothing and each texture is
  // handed over as an EGL image, so neither waits on the other's texture lock (a software GL
  // holds its shared one while it makes a texture's storage). Textures: the contexts share
  // textures. Best: images where the display has them. Null when this thread's context is not
  // an EGL one or the display cannot do what is asked.
  enum class Sharing { Best, Images, Textures };
  static std::unique_ptr<GLLoader> startOnEgl(Sharing sharing = Sharing::Best);
  // Waits for an upload under way to end, then ends the thread; a name not taken is deleted.
  ~GLLoader() override;
  GLLoader(const GLLoader&) = delete;
  GLLoader& operator=(const GLLoader&) = delete;

  void begin(RowSource* rows, int w, int h) override;
  State state() override;
  uint32_t wait() override;
  void release(std::span<const uint32_t> names) override;
  void cancel() override { cancel_ = true; }

 private:
  explicit GLLoader(Context context) : context_(std::move(context)) {}
  void run();

  Context context_;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable wake_;
  enum class Phase { Starting, Failed, Idle, Queued, Running, Done } phase_ = Phase::Starting;
  bool stop_ = false;
  std::atomic<bool> cancel_{false};  // the page under way is not wanted any more
  RowSource* rows_ = nullptr;
  int w_ = 0, h_ = 0;
  uintptr_t done_ = 0;  // the finished texture: its name, or what `publish` made of it
  uint32_t doneOwn_ = 0;  // with images: this context's texture behind `done_`
  // With images: for each texture the renderer adopted, the one this context kept (it holds
  // the storage, so that the last reference goes on this thread).
  std::vector<std::pair<uint32_t, uint32_t>> kept_;
  std::vector<uint32_t> dropping_;     // names of this context's textures to delete
  std::vector<uintptr_t> discarding_;  // handles (`hold`) to drop
};

// A loader made only when a page first needs it, and not before allow(): making the second
// context and its thread costs the drawing thread several milliseconds, and the loader's first
// page competes for the processor, which the window's first frame need not wait for. A page
// handed over before then waits (Busy) until allow(), unless it must be drawn at once: wait()
// makes the loader there and then. Where `make` gives none (the driver cannot make or bind a
// second context), every page comes back as 0, which sends the renderer back to its own
// uploads. Runs on the renderer's thread, with its context current, like any PageLoader.
class DeferredLoader final : public PageLoader {
 public:
  using Make = std::function<std::unique_ptr<PageLoader>()>;
  explicit DeferredLoader(Make make) : make_(std::move(make)) {}
  // From now on the loader is made as soon as a page waits for it (at once if one does).
  void allow();
  bool made() const { return loader_ != nullptr; }

  void begin(RowSource* rows, int w, int h) override;
  State state() override;
  uint32_t wait() override;
  void release(std::span<const uint32_t> names) override;
  void cancel() override;

 private:
  // Makes the loader (once) and hands it the waiting page.
  void make();

  Make make_;
  std::unique_ptr<PageLoader> loader_;
  bool allowed_ = false;
  bool failed_ = false;
  // The page handed over before the loader was made.
  RowSource* rows_ = nullptr;
  int w_ = 0, h_ = 0;
};

}  // namespace eng

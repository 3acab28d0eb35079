// The page side of the Web Audio backend (web_audio.cpp). One AudioContext; one decoded buffer
// per file (the browser's own decoder); per sound a buffer source and a gain node. The context
// starts suspended, as browsers require, and the first touch, click or key resumes it.
// Module.tcAudio tells the page and its tests how sound is doing.

mergeInto(LibraryManager.library, {
  $TcAudio: {
    ctx: null,
    voices: null,   // id -> {gain, source, buffer, loop, offset, startedAt, paused}
    buffers: null,  // path -> Promise of an AudioBuffer
    started: 0,     // sources started, for the tests
    failures: 0,    // files the browser could not decode
    unlock: null,
    visibility: null,
    resumeOnVisible: false,

    buffer: function(path) {
      var cached = TcAudio.buffers.get(path);
      if (cached) return cached;
      var p;
      try {
        var bytes = FS.readFile(path);
        // decodeAudioData takes the buffer over, so it gets a copy of its own.
        p = TcAudio.ctx.decodeAudioData(bytes.slice().buffer);
      } catch (e) {
        p = Promise.reject(e);
      }
      p = p.catch(function(e) {
        TcAudio.failures++;
        console.error('sound: cannot decode ' + path + ': ' + e);
        return null;
      });
      TcAudio.buffers.set(path, p);
      return p;
    },

    start: function(v) {
      var src = TcAudio.ctx.createBufferSource();
      src.buffer = v.buffer;
      src.loop = v.loop;
      src.connect(v.gain);
      src.onended = function() {
        if (v.source === src) TcAudio.end(v);
      };
      var at = v.loop ? v.offset % v.buffer.duration : v.offset;
      v.startedAt = TcAudio.ctx.currentTime - at;
      v.source = src;
      src.start(0, at);
      TcAudio.started++;
    },

    end: function(v) {
      v.source = null;
      v.gain.disconnect();
      TcAudio.voices.delete(v.id);
    },

    running: function() {
      return TcAudio.ctx !== null && TcAudio.ctx.state === 'running';
    },
  },

  tc_audio_init__deps: ['$TcAudio'],
  tc_audio_init: function() {
    if (TcAudio.ctx) return;
    var AC = window.AudioContext || window.webkitAudioContext;
    TcAudio.voices = new Map();
    TcAudio.buffers = new Map();
    if (!AC) {
      console.warn('sound: this browser has no Web Audio; playing silently');
      return;
    }
    TcAudio.ctx = new AC();
    var events = ['pointerdown', 'mousedown', 'touchend', 'keydown'];
    TcAudio.unlock = function() {
      if (TcAudio.ctx.state === 'running' || document.hidden) return;
      TcAudio.ctx.resume().then(function() {
        events.forEach(function(e) { document.removeEventListener(e, TcAudio.unlock, true); });
      });
    };
    events.forEach(function(e) { document.addEventListener(e, TcAudio.unlock, true); });
    // A hidden page makes no sound; it comes back when the page is shown again.
    TcAudio.visibility = function() {
      if (document.hidden) {
        TcAudio.resumeOnVisible = TcAudio.running();
        if (TcAudio.resumeOnVisible) TcAudio.ctx.suspend();
      } else if (TcAudio.resumeOnVisible) {
        TcAudio.ctx.resume();
      }
    };
    document.addEventListener('visibilitychange', TcAudio.visibility);
    Module['tcAudio'] = {
      state: function() { return TcAudio.ctx.state; },
      started: function() { return TcAudio.started; },
      failures: function() { return TcAudio.failures; },
      voices: function() { return TcAudio.voices.size; },
    };
  },

  tc_audio_close__deps: ['$TcAudio'],
  tc_audio_close: function() {
    if (!TcAudio.ctx) return;
    ['pointerdown', 'mousedown', 'touchend', 'keydown'].forEach(function(e) {
      document.removeEventListener(e, TcAudio.unlock, true);
    });
    document.removeEventListener('visibilitychange', TcAudio.visibility);
    TcAudio.ctx.close();
    TcAudio.ctx = null;
  },

  tc_audio_play__deps: ['$TcAudio', '$FS'],
  tc_audio_play: function(id, pathPtr, loop, volume) {
    if (!TcAudio.ctx) return 0;
    // Before the first touch a one-shot effect would only be heard, late, on that touch.
    if (!loop && !TcAudio.running()) return 0;
    var v = {id: id, gain: TcAudio.ctx.createGain(), source: null, buffer: null, loop: !!loop,
             offset: 0, startedAt: 0, paused: false};
    v.gain.gain.value = volume;
    v.gain.connect(TcAudio.ctx.destination);
    TcAudio.voices.set(id, v);
    TcAudio.buffer(UTF8ToString(pathPtr)).then(function(b) {
      if (TcAudio.voices.get(id) !== v) return;  // stopped while decoding
      if (!b) {
        TcAudio.end(v);
        return;
      }
      v.buffer = b;
      if (!v.paused) TcAudio.start(v);
    });
    return 1;
  },

  tc_audio_volume__deps: ['$TcAudio'],
  tc_audio_volume: function(id, volume) {
    var v = TcAudio.voices.get(id);
    if (v) v.gain.gain.value = volume;
  },

  tc_audio_stop__deps: ['$TcAudio'],
  tc_audio_stop: function(id) {
    var v = TcAudio.voices.get(id);
    if (!v) return;
    if (v.source) {
      var src = v.source;
      v.source = null;
      src.stop();
    }
    TcAudio.end(v);
  },

  tc_audio_pause__deps: ['$TcAudio'],
  tc_audio_pause: function(id) {
    var v = TcAudio.voices.get(id);
    if (!v || v.paused) return;
    v.paused = true;
    if (!v.source) return;  // still decoding: it will wait
    v.offset = TcAudio.ctx.currentTime - v.startedAt;
    var src = v.source;
    v.source = null;
    src.stop();
  },

  tc_audio_resume__deps: ['$TcAudio'],
  tc_audio_resume: function(id) {
    var v = TcAudio.voices.get(id);
    if (!v || !v.paused) return;
    v.paused = false;
    if (!v.buffer) return;  // still decoding: it starts when ready
    if (!v.loop && v.offset >= v.buffer.duration) {
      TcAudio.end(v);
      return;
    }
    TcAudio.start(v);
  },

  tc_audio_active__deps: ['$TcAudio'],
  tc_audio_active: function(id) {
    return TcAudio.voices.has(id) ? 1 : 0;
  },
});

// The page side of the Web Audio backend (web_audio.cpp). One AudioContext; one decoded buffer
// per file (the browser's own decoder); per sound a buffer source and a gain node holding the
// volume the game set. The context starts suspended, as browsers require, and the first touch,
// click or key resumes it. Module.tcAudio tells the page and its tests how sound is doing.
//
// Ducking: a sound the mixer turns down under voices (music, jingles) has a second gain node
// after its own. From the moment a voice's source starts until it ends or is stopped, every such
// node ramps down to its ducked gain, and back up once no voice is left; the ramp moves at the
// desktop mixer's pace, the attack (or the release) per full depth. Which sounds are voices, how
// far each sound goes down and how fast come from the game's side with every play.

mergeInto(LibraryManager.library, {
  $TcAudio: {
    ctx: null,
    // id -> {gain, duck, source, buffer, loop, voice, ducked, speaking, offset, startedAt, paused}
    voices: null,
    buffers: null,  // path -> Promise of an AudioBuffer
    started: 0,     // sources started, for the tests
    failures: 0,    // files the browser could not decode
    unlock: null,
    visibility: null,
    resumeOnVisible: false,
    // Voices whose sources have started and not ended. A paused one still counts, as a paused
    // channel does on the desktop: pausing everything and going on does not bring the music up.
    speaking: 0,
    // How far the ducked sounds are turned down (0 not, 1 fully): a straight ramp from `from`
    // at context time t0 to `to` at t1.
    duck: {from: 0, to: 0, t0: 0, t1: 0, attack: 0, release: 0},

    depthAt: function(t) {
      var d = TcAudio.duck;
      if (t >= d.t1) return d.to;
      return d.from + (d.to - d.from) * (t - d.t0) / (d.t1 - d.t0);
    },

    // Sets the ducked sounds on their way from where they are now to depth `to`.
    duckTo: function(to) {
      var d = TcAudio.duck, now = TcAudio.ctx.currentTime, from = TcAudio.depthAt(now);
      d.from = from;
      d.to = to;
      d.t0 = now;
      d.t1 = now + Math.abs(to - from) * (to > from ? d.attack : d.release);
      TcAudio.voices.forEach(function(v) {
        if (v.duck) TcAudio.follow(v);
      });
    },

    // Schedules one sound's duck gain along the ramp (its gain at a depth is a straight line
    // from 1 to its ducked gain, as on the desktop).
    follow: function(v) {
      var d = TcAudio.duck, g = v.duck.gain, now = TcAudio.ctx.currentTime;
      var at = function(depth) { return 1 - depth * (1 - v.ducked); };
      g.cancelScheduledValues(now);
      g.setValueAtTime(at(TcAudio.depthAt(now)), now);
      if (d.t1 > now) g.linearRampToValueAtTime(at(d.to), d.t1);
    },

    // Counts a voice in (its source started) or out (it ended or was stopped).
    speak: function(v, on) {
      if (!v.voice || v.speaking === on) return;
      v.speaking = on;
      TcAudio.speaking += on ? 1 : -1;
      if (TcAudio.speaking === (on ? 1 : 0)) TcAudio.duckTo(on ? 1 : 0);
    },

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
      TcAudio.speak(v, true);
    },

    end: function(v) {
      v.source = null;
      v.gain.disconnect();
      if (v.duck) v.duck.disconnect();
      TcAudio.voices.delete(v.id);
      TcAudio.speak(v, false);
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
      // Every sound the page holds: what it plays, the game's volume, the mixer's own gain on
      // it now, and the decoded buffer's length.
      sounds: function() {
        var out = [];
        TcAudio.voices.forEach(function(v) {
          out.push({id: v.id, path: v.path, loop: v.loop, voice: v.voice, ducked: v.ducked,
                    playing: v.source !== null, volume: v.gain.gain.value,
                    mix: v.duck ? v.duck.gain.value : 1,
                    frames: v.buffer ? v.buffer.length : 0, rate: v.buffer ? v.buffer.sampleRate : 0});
        });
        return out;
      },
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
    TcAudio.speaking = 0;
  },

  tc_audio_play__deps: ['$TcAudio', '$FS'],
  tc_audio_play: function(id, pathPtr, loop, volume, voice, ducked, attack, release) {
    if (!TcAudio.ctx) return 0;
    // Before the first touch a one-shot effect would only be heard, late, on that touch.
    if (!loop && !TcAudio.running()) return 0;
    var path = UTF8ToString(pathPtr);
    var v = {id: id, path: path, gain: TcAudio.ctx.createGain(), duck: null, source: null,
             buffer: null, loop: !!loop, voice: !!voice, ducked: ducked, speaking: false,
             offset: 0, startedAt: 0, paused: false};
    TcAudio.duck.attack = attack;
    TcAudio.duck.release = release;
    v.gain.gain.value = volume;
    if (ducked < 1) {
      // Starts where the others are: turned down when a voice is speaking.
      v.duck = TcAudio.ctx.createGain();
      v.duck.connect(TcAudio.ctx.destination);
      v.gain.connect(v.duck);
      TcAudio.follow(v);
    } else {
      v.gain.connect(TcAudio.ctx.destination);
    }
    TcAudio.voices.set(id, v);
    TcAudio.buffer(path).then(function(b) {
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

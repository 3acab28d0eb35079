// The page around the game: places the canvas, shows the loading bar, passes the address's
// parameters to the game, and gives the tests a few handles (Module.tcState, tcHold,
// tcRecording, tcEvents). It runs before the asset loader and the game's script.
(function () {
  'use strict';
  var DESIGN_W = 768, DESIGN_H = 1024;
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.getElementById('bar');
  var again = document.getElementById('again');

  // The largest picture of the game's shape that fits the window, in the middle of it, drawn
  // at the screen's own pixel density. Touches around it reach nothing.
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.min(w / DESIGN_W, h / DESIGN_H);
    var cw = Math.max(1, Math.floor(DESIGN_W * scale)), ch = Math.max(1, Math.floor(DESIGN_H * scale));
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = Math.floor((h - ch) / 2) + 'px';
    var dpr = window.devicePixelRatio || 1;
    var bw = Math.round(cw * dpr), bh = Math.round(ch * dpr);
    if (canvas.width !== bw) canvas.width = bw;
    if (canvas.height !== bh) canvas.height = bh;
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  fit();

  // index.html?seed=7&autoplay=1&speed=8 -> --seed 7 --autoplay 1 --speed 8
  var args = [];
  var params = new URLSearchParams(window.location.search);
  ['seed', 'autoplay', 'speed', 'mute', 'record'].forEach(function (key) {
    if (params.has(key)) args.push('--' + key, params.get(key));
  });

  // The autoplay page loads the build that can run the autoplayer (page_runner.h).
  window.tcLoadGame = function () {
    var script = document.createElement('script');
    script.src = params.has('autoplay') ? 'tinyclinic-autoplay.js' : 'tinyclinic.js';
    script.async = true;
    document.body.appendChild(script);
  };

  var events = [];
  again.addEventListener('click', function () { window.location.reload(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    // The asset loader reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) bar.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])) + '%';
    },
    // What the game tells the page (page_runner.cpp).
    tcOn: function (name, detail) {
      events.push({name: name, detail: detail, ms: performance.now()});
      if (name === 'firstframe') loading.style.display = 'none';
      if (name === 'ended') {
        canvas.style.display = 'none';
        again.style.display = 'block';
      }
      if (name === 'nowebgl') console.error('tinyclinic: this browser cannot draw the game (no WebGL)');
    },
    tcEvents: function () { return events.slice(); },
    tcState: function () { return JSON.parse(Module.UTF8ToString(Module._tc_state())); },
    tcHold: function (on) { Module._tc_hold(on ? 1 : 0); },
    tcRecording: function () { return Module.UTF8ToString(Module._tc_recording()); },
    // Where on the page (CSS pixels) a point of the running scene's layer is.
    tcLayerToPage: function (x, y) {
      var r = canvas.getBoundingClientRect();
      return {
        x: r.left + Module._tc_layer_to_canvas_x(x, y) * r.width / canvas.width,
        y: r.top + Module._tc_layer_to_canvas_y(x, y) * r.height / canvas.height,
      };
    },
  };
})();

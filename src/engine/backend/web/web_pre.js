// The page side of the web backend: canvases, the frame clock, events, sound and files. The C++ side
// reaches it through web_library.js; the page (index.html) only sets Module.canvas before this runs.
var ZV = {
  font_family: 'ZvDejaVu',
  // DejaVu Sans' vertical metrics per pixel of size (ascender 1901, descender 483 of 2048 units).
  ascent_ratio: 1901 / 2048,
  line_ratio: 2384 / 2048,

  // Drawing targets and pictures, by handle; handle 0 is the screen. Each is drawn in the game's pixels
  // and kept at `scale` canvas pixels to one of them: {canvas, ctx, w, h, scale}.
  canvases: [],
  free_handles: [],
  cur: null,  // {entry, ax, ay, aw, ah, clip: [x, y, w, h] or null}
  scratch: null,
  grad: null,

  // Canvas pixels to a game pixel, so that the picture is drawn at the device's own resolution: the
  // shown width in device pixels over 960, rounded up to a whole number (frames of a strip then meet on
  // whole pixels, and thin lines and text stay crisp); the page's canvas takes the last step down to the
  // device's pixels, which keeps it sharp.
  scale: 1,
  pick_scale: function() {
    var dpr = window.devicePixelRatio || 1;
    var w = window.innerWidth || 960, h = window.innerHeight || 640;
    // A phone held upright is asked to turn, so the picture it will show is the sideways one.
    if (ZV.touch_device() && h > w) { var t = w; w = h; h = t; }
    var shown = Math.min(w, h * 1.5);
    return Math.max(1, Math.min(3, Math.ceil(dpr * shown / 960 - 0.1)));
  },
  // The page's main pointer is a finger: boxes then offer the game's own keyboard.
  coarse_pointer: function() {
    return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  },
  touch_device: function() {
    return !!(window.matchMedia && window.matchMedia('(hover: none) and (pointer: coarse)').matches);
  },

  new_canvas: function(w, h) {
    w = Math.max(1, w);
    h = Math.max(1, h);
    var entry = {canvas: null, ctx: null, w: w, h: h, scale: 1};
    ZV.size_canvas(entry, ZV.scale);
    var id = ZV.free_handles.length ? ZV.free_handles.pop() : ZV.canvases.length;
    ZV.canvases[id] = entry;
    return id;
  },
  // A fresh canvas element for the entry at the scale, holding what the entry showed (resampled).
  size_canvas: function(entry, scale) {
    var c = document.createElement('canvas');
    c.width = Math.ceil(entry.w * scale);
    c.height = Math.ceil(entry.h * scale);
    var ctx = c.getContext('2d');
    ctx.imageSmoothingEnabled = true;
    if (entry.canvas) {
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(entry.canvas, 0, 0, c.width, c.height);
      entry.canvas.width = 0;
      entry.canvas.height = 0;
    }
    entry.canvas = c;
    entry.ctx = ctx;
    entry.scale = scale;
  },

  // The page's canvas at the device's pixels of its shown size; when the right scale for the game's own
  // canvases changes (a window resized, a phone turned, full screen) they are made again at it.
  fit_view: function() {
    var view = Module.canvas, dpr = window.devicePixelRatio || 1;
    var r = view.getBoundingClientRect();
    var w = Math.max(960, Math.round(r.width * dpr)), h = Math.max(640, Math.round(r.height * dpr));
    if (r.width < 1) { w = 960 * ZV.scale; h = 640 * ZV.scale; }
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
      ZV.view_lost = true;  // a resized canvas is a cleared one
    }
    var scale = ZV.pick_scale();
    if (scale === ZV.scale) return;
    ZV.scale = scale;
    ZV.canvases.forEach(function(e) { if (e) ZV.size_canvas(e, scale); });
    ZV.rescaled = true;
  },
  rescaled: false,
  view_lost: true,  // the page's canvas lacks the last frame shown (never shown, resized, lost)
  unsaved_play: false,  // the game in progress has play that a closed tab would lose

  color: function(c, a) {
    return 'rgba(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ',' + (a === undefined ? 1 : a) + ')';
  },

  // Sets up the current target for one drawing call: its area, its clip, the opacity and the blend.
  begin: function(alpha, add) {
    var t = ZV.cur, e = t.entry;
    var ctx = e.ctx;
    ctx.save();
    ctx.setTransform(e.scale, 0, 0, e.scale, 0, 0);
    ctx.translate(t.ax, t.ay);
    if (t.clip) {
      ctx.beginPath();
      ctx.rect(t.clip[0], t.clip[1], t.clip[2], t.clip[3]);
      ctx.clip();
    } else if (t.ax !== 0 || t.ay !== 0 || t.aw !== e.w || t.ah !== e.h) {
      ctx.beginPath();
      ctx.rect(0, 0, t.aw, t.ah);
      ctx.clip();
    }
    ctx.globalAlpha = alpha;
    ctx.globalCompositeOperation = add ? 'lighter' : 'source-over';
    return ctx;
  },

  // Lines of a text: "#" and newlines break, "\#" shows a "#".
  split_lines: function(s) {
    var lines = [''];
    for (var i = 0; i < s.length; ++i) {
      var c = s[i];
      if (c === '\\' && s[i + 1] === '#') { lines[lines.length - 1] += '#'; ++i; }
      else if (c === '#' || c === '\n') lines.push('');
      else if (c !== '\r' && c !== '\0') lines[lines.length - 1] += c;
    }
    return lines;
  },

  font: function(size, bold) { return (bold ? 'bold ' : '') + size + 'px ' + ZV.font_family; },
  line_height: function(size) { return Math.ceil(size * ZV.line_ratio); },

  // A measuring context of its own, so a measure never disturbs a drawing target's state.
  measure_ctx: null,
  // Widths asked for before are remembered: the game measures the same few texts every frame, and the
  // browser's measuring costs a skipped frame most of its time.
  widths: new Map(),
  text_width: function(line, size, bold) {
    var key = (bold ? 'b' : 'r') + size + ' ' + line, w = ZV.widths.get(key);
    if (w !== undefined) return w;
    if (!ZV.measure_ctx) ZV.measure_ctx = document.createElement('canvas').getContext('2d');
    var m = ZV.measure_ctx;
    m.font = ZV.font(size, bold);
    w = Math.ceil(m.measureText(line).width);
    if (ZV.widths.size >= 4096) ZV.widths.clear();
    ZV.widths.set(key, w);
    return w;
  },

  scratch_canvas: function(w, h) {
    if (!ZV.scratch) ZV.scratch = document.createElement('canvas');
    var s = ZV.scratch;
    w = Math.ceil(w);
    h = Math.ceil(h);
    if (s.width < w) s.width = w;
    if (s.height < h) s.height = h;
    return s;
  },

  // ---- long work cut into tasks ----
  // When the game last got the page back from the browser, and how long it keeps it before giving way.
  task_started: 0,
  task_ms: 8,
  // Runs `then` in a task of its own, soon: after whatever the browser has waiting (input, paint).
  give_way: function(then) {
    if (!ZV.channel) {
      ZV.channel = new MessageChannel();
      ZV.channel.port1.onmessage = function() { var f = ZV.waiting; ZV.waiting = null; ZV.task_started = performance.now(); f(); };
    }
    ZV.waiting = then;
    ZV.channel.port2.postMessage(0);
  },
  channel: null,
  waiting: null,

  // ---- the frame clock: the browser's animation frames, thinned to the game's rate ----
  frame_ms: 1000 / 30,
  due: 0,
  frame_started: 0,
  // What the last game frames cost the page in milliseconds (work from the animation frame that started
  // the game frame to the game's next wait), newest last.
  frame_costs: [],
  measures_kept: 0,
  // When the first frame was shown (ms since the page began), and what the page does then.
  first_frame_ms: 0,
  on_first_frame: null,
  next_frame: function() {
    var now = performance.now();
    if (ZV.frame_started > 0) {
      ZV.frame_costs.push(now - ZV.frame_started);
      if (ZV.frame_costs.length > 300) ZV.frame_costs.shift();
      // And on the page's performance timeline, where the browser's tools see it.
      performance.measure('zorvane frame', {start: ZV.frame_started, end: now});
      // A few minutes of them are kept.
      if (++ZV.measures_kept > 6000) {
        performance.clearMeasures('zorvane frame');
        ZV.measures_kept = 0;
      }
    }
    if (ZV.due === 0 || now > ZV.due + 3 * ZV.frame_ms) ZV.due = now;
    ZV.due += ZV.frame_ms;
    return new Promise(function(resolve) {
      function tick(t) {
        // An animation frame a little early still counts, or a 60 Hz screen would give 20 frames a second.
        if (performance.now() >= ZV.due - 4) {
          ZV.frame_started = ZV.task_started = performance.now();
          resolve();
        } else {
          requestAnimationFrame(tick);
        }
      }
      requestAnimationFrame(tick);
    });
  },

  // ---- events ----
  events: [],
  pointer_down: false,
  pointer_id: null,
  last_x: -1,
  last_y: -1,
  // Screen pixels of a page position, pulled onto the screen's edge from the letterbox bars.
  to_screen: function(e) {
    var r = Module.canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * 960 / Math.max(1, r.width);
    var y = (e.clientY - r.top) * 640 / Math.max(1, r.height);
    return [Math.min(959, Math.max(0, x)), Math.min(639, Math.max(0, y))];
  },
  move_to: function(p) {
    if (p[0] === ZV.last_x && p[1] === ZV.last_y) return;
    ZV.last_x = p[0];
    ZV.last_y = p[1];
    ZV.events.push({t: 1, x: p[0], y: p[1]});
  },
  key_of: function(e) {
    var table = {Enter: 1, Escape: 2, Backspace: 3, Tab: 4, Delete: 5, ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8,
                 ArrowDown: 9, Home: 10, End: 11, Shift: 12, Control: 13, Alt: 14, ' ': 15, F11: 16,
                 PageUp: 17, PageDown: 18};
    return table[e.key] || 19;
  },
  install_events: function() {
    var c = Module.canvas;
    ZV.fit_view();
    window.addEventListener('resize', function() { ZV.fit_view(); });
    // A browser short of memory may drop a canvas' pixels.
    c.addEventListener('contextrestored', function() { ZV.view_lost = true; });
    c.addEventListener('pointerdown', function(e) {
      ZV.wake_audio();
      if (!e.isPrimary || e.button !== 0 || ZV.pointer_down) return;
      e.preventDefault();
      c.focus();
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      ZV.pointer_down = true;
      ZV.pointer_id = e.pointerId;
      var p = ZV.to_screen(e);
      ZV.move_to(p);
      // k: a finger pressed, not a mouse or a pen; s: its reach, 22 CSS pixels in screen pixels at the
      // canvas' shown size.
      var finger = e.pointerType === 'touch';
      var shown = Module.canvas.getBoundingClientRect().width;
      ZV.events.push({t: 2, x: ZV.last_x, y: ZV.last_y, k: finger ? 1 : 0,
                      s: finger ? 22 * 960 / Math.max(1, shown) : 0});
    });
    c.addEventListener('pointermove', function(e) {
      if (!e.isPrimary) return;
      ZV.move_to(ZV.to_screen(e));
    });
    var up = function(e) {
      // A touch lets sound start only as it lifts.
      ZV.wake_audio();
      if (!ZV.pointer_down || e.pointerId !== ZV.pointer_id) return;
      ZV.pointer_down = false;
      ZV.move_to(ZV.to_screen(e));
      ZV.events.push({t: 3, x: ZV.last_x, y: ZV.last_y});
    };
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
    c.addEventListener('wheel', function(e) {
      e.preventDefault();
      if (e.deltaY !== 0) ZV.events.push({t: 4, d: e.deltaY < 0 ? 1 : -1});
    }, {passive: false});
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function(e) {
      ZV.wake_audio();
      if (e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts
      if (e.key === 'F11') return;          // the browser's full screen
      if (e.key === 'Enter' && e.altKey) {
        e.preventDefault();
        if (!e.repeat) {
          ZV.toggle_fullscreen();
          ZV.events.push({t: 9});
        }
        return;
      }
      e.preventDefault();
      ZV.events.push({t: 5, k: ZV.key_of(e), s: e.shiftKey ? 1 : 0, a: e.altKey ? 1 : 0, r: e.repeat ? 1 : 0});
      if (e.key.length > 0 && [...e.key].length === 1) ZV.events.push({t: 7, text: e.key});
    });
    window.addEventListener('keyup', function(e) {
      if (e.ctrlKey || e.metaKey || e.key === 'F11') return;
      ZV.events.push({t: 6, k: ZV.key_of(e)});
    });
    window.addEventListener('blur', function() {
      // A release outside a page that lost the focus never arrives; let go now instead.
      if (ZV.pointer_down) {
        ZV.pointer_down = false;
        ZV.events.push({t: 3, x: ZV.last_x, y: ZV.last_y});
      }
    });
    document.addEventListener('visibilitychange', function() {
      if (ZV.audio) {
        if (document.hidden) ZV.audio.suspend(); else if (ZV.audio_woken) ZV.audio.resume();
      }
      if (document.hidden) ZV.flush_files();
    });
    window.addEventListener('pagehide', function() { ZV.flush_files(); });
    // Closing or reloading the tab in the middle of a game that is not saved: the browser asks first.
    window.addEventListener('beforeunload', function(e) {
      if (!ZV.unsaved_play) return;
      e.preventDefault();
      e.returnValue = '';
    });
  },
  // The first connected gamepad that can rumble, or null.
  rumble_pad: function() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i)
      if (pads[i] && pads[i].connected && pads[i].vibrationActuator) return pads[i];
    return null;
  },
  phone_vibrates: function() {
    return typeof navigator.vibrate === 'function' && window.matchMedia &&
           window.matchMedia('(hover: none) and (pointer: coarse)').matches;
  },
  toggle_fullscreen: function() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    else if (document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen().catch(function() {});
  },

  // ---- sound ----
  audio: null,
  audio_woken: false,
  output: null,  // every voice plays into this, an analyser on its way to the speakers
  sounds: [],    // by the game's sound id: {buffer, duration} and, for a rendered track, {track}
  voices: {},
  next_voice: 0,
  // The rendered tracks, by name, from music/tracks.json: {file, frames, rate, priming} (priming: seconds of
  // the encoder's lead-in a decoder may leave at the start).
  music: {},
  load_music_list: function() {
    // The page may have asked for it already.
    var asked = Module.music_list || fetch('music/tracks.json');
    Module.music_list = null;
    return asked
      .then(function(r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.json(); })
      .then(function(list) { ZV.music = list; })
      .catch(function(e) { console.warn('Zorvane: no music list, so no music: ' + e); });
  },
  // Web Audio is there to be had (the context itself is made at the player's first touch or key).
  audio_supported: function() { return !!(window.AudioContext || window.webkitAudioContext); },
  // The context once made, else null.
  audio_context: function() { return ZV.audio; },
  // Makes the context: only ever inside a touch or a key, where the browser lets it run at once (made
  // earlier it would wait silent for one anyway, and it costs the page's start a tenth of a second).
  make_audio: function() {
    if (ZV.audio) return ZV.audio;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return null;
    try { ZV.audio = new Ctx(); } catch (e) { return null; }
    ZV.output = ZV.audio.createAnalyser();
    ZV.output.fftSize = 2048;
    ZV.output.connect(ZV.audio.destination);
    // What the game asked to play before now starts: as it would have in a context waiting for the touch.
    for (var k in ZV.voices) {
      var v = ZV.voices[k];
      if (v.paused || v.source || !ZV.voice_alive(v)) continue;
      if (ZV.ready_buffer(v.sound)) ZV.start_source(v);
      else ZV.ready_track(v.sound);
    }
    return ZV.audio;
  },
  // How loud the page's sound is now: the RMS of its last 2048 samples (0 silent, 1 a full-scale square).
  level: function() {
    if (!ZV.output) return 0;
    var d = new Float32Array(ZV.output.fftSize);
    ZV.output.getFloatTimeDomainData(d);
    var sum = 0;
    for (var i = 0; i < d.length; ++i) sum += d[i] * d[i];
    return Math.sqrt(sum / d.length);
  },
  // Browsers keep sound off until the player touches the page.
  wake_audio: function() {
    var a = ZV.make_audio();
    if (!a) return;
    ZV.audio_woken = true;
    if (a.state !== 'running' && !document.hidden) a.resume().catch(function() {});
  },
  // A sound made by the game becomes a Web Audio buffer when first played with a context there: until then
  // it is the game's 16-bit samples. False when it cannot be had yet (no context, or a track not decoded).
  ready_buffer: function(s) {
    if (s.buffer) return true;
    if (!s.pcm || !ZV.audio) return false;
    var frames = s.pcm.length / s.channels;
    var buf = ZV.audio.createBuffer(s.channels, frames, s.rate);
    for (var c = 0; c < s.channels; ++c) {
      var out = buf.getChannelData(c);
      for (var i = 0; i < frames; ++i) out[i] = s.pcm[i * s.channels + c] / 32768;
    }
    s.buffer = buf;
    s.pcm = null;
    return true;
  },
  // A voice waiting for its track to be decoded has no source yet and stands at its offset.
  voice_position: function(v) {
    if (v.paused || !v.source) return v.offset;
    return v.offset + (ZV.audio.currentTime - v.started_at);
  },
  voice_alive: function(v) {
    if (v.ended) return false;
    if (v.loop) return true;
    if (v.paused || !v.source) return v.offset < v.sound.duration;
    return ZV.voice_position(v) < v.sound.duration + 0.05;
  },
  start_source: function(v) {
    var a = ZV.audio, buf = v.sound.buffer;
    var src = a.createBufferSource();
    src.buffer = buf;
    src.loop = v.loop;
    src.connect(ZV.output);
    var offset = v.loop ? v.offset % buf.duration : Math.min(v.offset, buf.duration);
    src.onended = function() {
      if (v.source === src && !v.loop) {
        v.ended = true;
        ZV.sweep_voices();
      }
    };
    src.start(0, offset);
    v.source = src;
    v.started_at = a.currentTime;
    v.offset = offset;
  },
  stop_source: function(v) {
    if (v.source) {
      v.source.onended = null;
      try { v.source.stop(); } catch (e) {}
    }
    v.source = null;
  },
  // Forgets finished voices, and lets go of the decoded tracks nobody plays any more.
  sweep_voices: function() {
    for (var k in ZV.voices)
      if (!ZV.voice_alive(ZV.voices[k])) delete ZV.voices[k];
    ZV.sounds.forEach(function(s) { if (s) ZV.release_track(s); });
  },
  track_used: function(s) {
    for (var k in ZV.voices)
      if (ZV.voices[k].sound === s && ZV.voice_alive(ZV.voices[k])) return true;
    return false;
  },
  // A track stopped and played again at once (the music switched off and on) keeps its samples: they go
  // only after a while unused.
  release_track: function(s) {
    if (!s.track || !s.buffer || ZV.track_used(s)) return;
    clearTimeout(s.drop);
    s.drop = setTimeout(function() {
      s.drop = null;
      if (!ZV.track_used(s)) s.buffer = null;
    }, 10000);
  },
  // A decoded track takes ten times its download, so it is decoded when played and dropped when it stops;
  // the compressed bytes are fetched once and kept.
  ready_track: function(s) {
    if (s.buffer || s.decoding || !s.track) return;
    var t = s.track, a = ZV.audio;
    ZV.fetch_track(t);
    // Decoded once there is a context to decode with (make_audio asks again).
    if (!a) return;
    s.decoding = t.bytes.then(function(bytes) {
      // The callback form: older Safari has no promise here. Decoding takes the bytes, so a copy goes.
      return new Promise(function(resolve, reject) { a.decodeAudioData(bytes.slice(0), resolve, reject); });
    }).then(function(buf) {
      s.decoding = null;
      s.buffer = ZV.trim_track(buf, t);
      for (var k in ZV.voices) {
        var v = ZV.voices[k];
        if (v.sound === s && !v.source && !v.paused && ZV.voice_alive(v)) ZV.start_source(v);
      }
      ZV.release_track(s);
    }, function(e) {
      s.decoding = null;
      t.bytes = null;  // tried again at the next play
      console.warn('Zorvane: the music ' + t.file + ' cannot be played: ' + e);
      // Its waiting voices end as a silent sound would.
      for (var k in ZV.voices)
        if (ZV.voices[k].sound === s && !ZV.voices[k].loop) ZV.voices[k].ended = true;
    });
  },
  // A track's compressed bytes, fetched once (a failed fetch is tried again at the next play).
  fetch_track: function(t) {
    if (!t.bytes) {
      t.bytes = fetch('music/' + t.file).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      });
    }
    return t.bytes;
  },
  // The track exactly as rendered: a decoder that leaves the encoder's lead-in at the start gives more
  // samples than the render had, and a loop would stumble on them each time round.
  trim_track: function(buf, t) {
    var want = Math.round(t.frames * buf.sampleRate / t.rate);
    if (buf.length <= want + 2) return buf;
    var skip = Math.min(buf.length - want, Math.round((t.priming || 0) * buf.sampleRate));
    var out = ZV.audio.createBuffer(buf.numberOfChannels, want, buf.sampleRate);
    for (var c = 0; c < buf.numberOfChannels; ++c)
      out.getChannelData(c).set(buf.getChannelData(c).subarray(skip, skip + want));
    return out;
  },

  // ---- files ----
  files_ready: false,
  flush_files: function() {
    // Only when no other flush runs: the atomic writes flush their own changes and wait for it.
    if (!ZV.files_ready || FS.syncFSRequests > 0) return;
    FS.syncfs(false, function() {});
  },

  // What the page shows once the game has ended.
  on_end: null,

  // Asks the game one of the page's questions (zv_page_* in web_main.cpp); text in, text out. Called
  // straight, not through ccall, which would take a question asked while the game waits for its next
  // frame for the start of a wait of its own.
  question: function(name, args) {
    var f = Module['_' + name];
    if (!runtimeInitialized || !f) return '';
    var held = [];
    var raw = (args || []).map(function(a) {
      if (typeof a === 'number') return a;
      var n = lengthBytesUTF8(a) + 1, p = _malloc(n);
      stringToUTF8(a, p, n);
      held.push(p);
      return p;
    });
    try {
      return UTF8ToString(f.apply(null, raw));
    } finally {
      held.forEach(function(p) { _free(p); });
    }
  },
};

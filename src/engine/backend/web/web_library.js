// What the C++ web backend calls; the state lives in ZV (web_pre.js). Coordinates are the current
// target's pixels; colours are the game's 24-bit numbers (red in the low byte).
mergeInto(LibraryManager.library, {
  // ---- canvases ----
  zv_screen_canvas: function(w, h) {
    ZV.scale = ZV.pick_scale();
    var id = ZV.new_canvas(w, h);
    var e = ZV.canvases[id];
    e.ctx.fillStyle = '#000';
    e.ctx.fillRect(0, 0, e.canvas.width, e.canvas.height);
    return id;
  },
  // A picture is made by code on a new canvas: a screen that makes many at once would keep the page from
  // answering for long, so the making stops at a new canvas every few milliseconds and goes on in a task of
  // its own.
  zv_canvas_new: function(w, h) {
    if (Asyncify.state === Asyncify.State.Normal && performance.now() - ZV.task_started < ZV.task_ms)
      return ZV.new_canvas(w, h);
    return Asyncify.handleSleep(function(wake) {
      ZV.give_way(function() { wake(ZV.new_canvas(w, h)); });
    });
  },
  zv_canvas_free: function(id) {
    var e = ZV.canvases[id];
    if (!e) return;
    // Zero size lets the browser drop the pixels at once.
    e.canvas.width = 0;
    e.canvas.height = 0;
    ZV.canvases[id] = null;
    ZV.free_handles.push(id);
  },
  zv_select: function(id, ax, ay, aw, ah, has_clip, cx, cy, cw, ch) {
    ZV.cur = {entry: ZV.canvases[id], ax: ax, ay: ay, aw: aw, ah: ah,
              clip: has_clip ? [cx, cy, cw, ch] : null};
  },
  zv_fill_target: function(color, opaque) {
    var t = ZV.cur, ctx = t.entry.ctx;
    ctx.save();
    ctx.setTransform(t.entry.scale, 0, 0, t.entry.scale, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.clearRect(t.ax, t.ay, t.aw, t.ah);
    if (opaque) {
      ctx.fillStyle = ZV.color(color);
      ctx.fillRect(t.ax, t.ay, t.aw, t.ah);
    }
    ctx.restore();
  },

  // ---- shapes ----
  zv_rect: function(x1, y1, x2, y2, color, alpha, add, outline) {
    var ctx = ZV.begin(alpha, add);
    if (outline) {
      ctx.strokeStyle = ZV.color(color);
      ctx.lineWidth = 1;
      ctx.strokeRect(x1 + 0.5, y1 + 0.5, Math.max(0, x2 - x1 - 1), Math.max(0, y2 - y1 - 1));
    } else {
      ctx.fillStyle = ZV.color(color);
      ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
    }
    ctx.restore();
  },
  zv_rect4: function(x1, y1, x2, y2, tl, tr, br, bl, alpha, add, outline) {
    var w = x2 - x1, h = y2 - y1;
    var ctx = ZV.begin(alpha, add);
    if (outline) {
      var edge = function(ax, ay, bx, by, ca, cb, rx, ry, rw, rh) {
        var g = ctx.createLinearGradient(ax, ay, bx, by);
        g.addColorStop(0, ZV.color(ca));
        g.addColorStop(1, ZV.color(cb));
        ctx.fillStyle = g;
        ctx.fillRect(rx, ry, rw, rh);
      };
      edge(x1, y1, x2, y1, tl, tr, x1, y1, w, 1);
      edge(x1, y2, x2, y2, bl, br, x1, y2 - 1, w, 1);
      edge(x1, y1, x1, y2, tl, bl, x1, y1 + 1, 1, h - 2);
      edge(x2, y1, x2, y2, tr, br, x2 - 1, y1 + 1, 1, h - 2);
      ctx.restore();
      return;
    }
    // A small picture of the blend, stretched with smoothing: a true bilinear gradient.
    var gw = Math.max(2, Math.min(128, Math.ceil(w))), gh = Math.max(2, Math.min(128, Math.ceil(h)));
    if (!ZV.grad) {
      ZV.grad = document.createElement('canvas');
      ZV.grad.width = 128;
      ZV.grad.height = 128;
      ZV.grad_ctx = ZV.grad.getContext('2d');
    }
    var img = ZV.grad_ctx.createImageData(gw, gh), d = img.data;
    var ch = function(c, s) { return (c >> s) & 255; };
    for (var j = 0; j < gh; ++j) {
      var v = (j + 0.5) / gh;
      for (var i = 0; i < gw; ++i) {
        var u = (i + 0.5) / gw, k = (j * gw + i) * 4;
        for (var s = 0; s < 3; ++s) {
          var top = ch(tl, 8 * s) + (ch(tr, 8 * s) - ch(tl, 8 * s)) * u;
          var bottom = ch(bl, 8 * s) + (ch(br, 8 * s) - ch(bl, 8 * s)) * u;
          d[k + s] = Math.round(top + (bottom - top) * v);
        }
        d[k + 3] = 255;
      }
    }
    ZV.grad_ctx.putImageData(img, 0, 0);
    ctx.imageSmoothingEnabled = true;
    ctx.drawImage(ZV.grad, 0, 0, gw, gh, x1, y1, w, h);
    ctx.restore();
  },
  zv_round_rect: function(x1, y1, x2, y2, rx, ry, color, alpha, add, outline) {
    var ctx = ZV.begin(alpha, add);
    ctx.beginPath();
    ctx.moveTo(x1 + rx, y1);
    ctx.lineTo(x2 - rx, y1);
    ctx.ellipse(x2 - rx, y1 + ry, rx, ry, 0, -Math.PI / 2, 0);
    ctx.lineTo(x2, y2 - ry);
    ctx.ellipse(x2 - rx, y2 - ry, rx, ry, 0, 0, Math.PI / 2);
    ctx.lineTo(x1 + rx, y2);
    ctx.ellipse(x1 + rx, y2 - ry, rx, ry, 0, Math.PI / 2, Math.PI);
    ctx.lineTo(x1, y1 + ry);
    ctx.ellipse(x1 + rx, y1 + ry, rx, ry, 0, Math.PI, 1.5 * Math.PI);
    ctx.closePath();
    if (outline) {
      ctx.strokeStyle = ZV.color(color);
      ctx.lineWidth = 1;
      ctx.stroke();
    } else {
      ctx.fillStyle = ZV.color(color);
      ctx.fill();
    }
    ctx.restore();
  },
  zv_ellipse: function(cx, cy, rx, ry, centre, rim, alpha, add, outline) {
    var ctx = ZV.begin(alpha, add);
    ctx.beginPath();
    if (outline) {
      ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
      ctx.strokeStyle = ZV.color(rim);
      ctx.lineWidth = 1;
      ctx.stroke();
    } else {
      // Shaded from the centre to the rim: a radial gradient in the ellipse's own unit circle.
      ctx.translate(cx, cy);
      ctx.scale(rx, ry);
      ctx.arc(0, 0, 1, 0, 2 * Math.PI);
      if (centre === rim) {
        ctx.fillStyle = ZV.color(centre);
      } else {
        var g = ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
        g.addColorStop(0, ZV.color(centre));
        g.addColorStop(1, ZV.color(rim));
        ctx.fillStyle = g;
      }
      ctx.fill();
    }
    ctx.restore();
  },
  zv_line: function(x1, y1, x2, y2, color, width, alpha, add) {
    var ctx = ZV.begin(alpha, add);
    ctx.strokeStyle = ZV.color(color);
    ctx.lineCap = width > 1 ? 'butt' : 'square';
    ctx.lineWidth = Math.max(1, width);
    ctx.beginPath();
    if (width > 1) {
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
    } else {
      // A thin line through the pixels' centres, as the desktop's line does.
      ctx.moveTo(Math.floor(x1) + 0.5, Math.floor(y1) + 0.5);
      ctx.lineTo(Math.floor(x2) + 0.5, Math.floor(y2) + 0.5);
    }
    ctx.stroke();
    ctx.restore();
  },
  zv_triangle: function(x1, y1, x2, y2, x3, y3, color, alpha, add) {
    var ctx = ZV.begin(alpha, add);
    ctx.fillStyle = ZV.color(color);
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.lineTo(x3, y3);
    ctx.closePath();
    ctx.fill();
    ctx.restore();
  },

  // ---- text ----
  zv_text: function(x, y, ptr, size, bold, color, halign, valign, xscale, yscale, angle, alpha, add) {
    var lines = ZV.split_lines(UTF8ToString(ptr));
    var lh = ZV.line_height(size);
    var block = lh * lines.length;
    var top = valign === 1 ? -block / 2 : valign === 2 ? -block : 0;
    var crisp = angle === 0 && xscale === 1 && yscale === 1;
    var ctx = ZV.begin(alpha, add);
    ctx.font = ZV.font(size, bold);
    ctx.fillStyle = ZV.color(color);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.translate(x, y);
    if (angle !== 0) ctx.rotate(-angle * Math.PI / 180);
    if (xscale !== 1 || yscale !== 1) ctx.scale(xscale, yscale);
    var ascent = Math.ceil(size * ZV.ascent_ratio);
    for (var i = 0; i < lines.length; ++i) {
      var line = lines[i];
      if (!line) continue;
      var w = ctx.measureText(line).width;
      var left = halign === 1 ? -w / 2 : halign === 2 ? -w : 0;
      var line_top = top + lh * i;
      if (crisp) {
        // Unturned, unscaled text sits on whole canvas pixels so that it stays sharp.
        var k = ZV.cur.entry.scale, ox = ZV.cur.ax, oy = ZV.cur.ay;
        left = Math.round((ox + x + left) * k) / k - ox - x;
        line_top = Math.round((oy + y + line_top) * k) / k - oy - y;
      }
      ctx.fillText(line, left, line_top + ascent);
    }
    ctx.restore();
  },
  // Writes the widest line's width and the block's height at out (two doubles).
  zv_measure: function(ptr, size, bold, out) {
    var lines = ZV.split_lines(UTF8ToString(ptr));
    var w = 0;
    for (var i = 0; i < lines.length; ++i)
      if (lines[i]) w = Math.max(w, ZV.text_width(lines[i], size, bold));
    HEAPF64[out >> 3] = w;
    HEAPF64[(out >> 3) + 1] = ZV.line_height(size) * lines.length;
  },
  zv_line_height: function(size) { return ZV.line_height(size); },

  // ---- pictures ----
  zv_draw_canvas: function(id, sx, sy, sw, sh, dx, dy, dw, dh, angle, px, py, tint, alpha, add) {
    var src = ZV.canvases[id];
    if (!src || src === ZV.cur.entry) return;
    var ctx = ZV.begin(alpha, add);
    var image = src.canvas, k = src.scale;
    // The part in the source's own canvas pixels.
    var bx = sx * k, by = sy * k, bw = sw * k, bh = sh * k;
    if ((tint & 0xffffff) !== 0xffffff) {
      // Tinted: the frame multiplied by the colour in a scratch canvas, its own alpha kept.
      var s = ZV.scratch_canvas(bw, bh), sc = s.getContext('2d');
      sc.save();
      sc.globalCompositeOperation = 'copy';
      sc.drawImage(image, bx, by, bw, bh, 0, 0, bw, bh);
      sc.globalCompositeOperation = 'multiply';
      sc.fillStyle = ZV.color(tint);
      sc.fillRect(0, 0, bw, bh);
      sc.globalCompositeOperation = 'destination-in';
      sc.drawImage(image, bx, by, bw, bh, 0, 0, bw, bh);
      sc.restore();
      image = s;
      bx = 0;
      by = 0;
    }
    // Turned around (px, py), counter-clockwise; a negative size mirrors.
    ctx.translate(px, py);
    if (angle !== 0) ctx.rotate(-angle * Math.PI / 180);
    ctx.translate(dx - px, dy - py);
    var fx = dw < 0 ? -1 : 1, fy = dh < 0 ? -1 : 1;
    if (fx < 0 || fy < 0) ctx.scale(fx, fy);
    ctx.drawImage(image, bx, by, bw, bh, 0, 0, dw * fx, dh * fy);
    ctx.restore();
  },
  // Pixels made by code, in game pixels; a canvas kept at a larger scale takes them stretched.
  zv_put_pixels: function(id, x, y, w, h, ptr) {
    var e = ZV.canvases[id];
    var img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4).slice(), w, h);
    if (e.scale === 1) {
      e.ctx.putImageData(img, x, y);
      return;
    }
    var s = ZV.scratch_canvas(w, h), sc = s.getContext('2d');
    sc.putImageData(img, 0, 0);
    var k = e.scale;
    e.ctx.save();
    e.ctx.setTransform(1, 0, 0, 1, 0, 0);
    e.ctx.globalCompositeOperation = 'copy';
    e.ctx.beginPath();
    e.ctx.rect(x * k, y * k, w * k, h * k);
    e.ctx.clip();
    e.ctx.drawImage(s, 0, 0, w, h, x * k, y * k, w * k, h * k);
    e.ctx.restore();
  },
  // The canvas in game pixels: a canvas kept at a larger scale is brought down to them first.
  zv_read_pixels: function(id, w, h, ptr) {
    var e = ZV.canvases[id];
    var ctx = e.ctx;
    if (e.scale !== 1) {
      var s = document.createElement('canvas');
      s.width = w;
      s.height = h;
      ctx = s.getContext('2d');
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(e.canvas, 0, 0, w * e.scale, h * e.scale, 0, 0, w, h);
    }
    HEAPU8.set(ctx.getImageData(0, 0, w, h).data, ptr);
  },
  zv_present: function(screen, overlay, ow, oh) {
    var view = Module.canvas;
    var ctx = view.getContext('2d');
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'copy';
    ctx.imageSmoothingQuality = 'high';
    var s = ZV.canvases[screen];
    ctx.drawImage(s.canvas, 0, 0, s.w * s.scale, s.h * s.scale, 0, 0, view.width, view.height);
    ctx.globalCompositeOperation = 'source-over';
    if (overlay >= 0) {
      var o = ZV.canvases[overlay];
      ctx.drawImage(o.canvas, 0, 0, ow * o.scale, oh * o.scale, 0, 0, view.width * ow / 960, view.height * oh / 640);
    }
    ZV.view_lost = false;
    if (!ZV.first_frame_ms) {
      ZV.first_frame_ms = performance.now();
      if (ZV.on_first_frame) ZV.on_first_frame();
    }
  },

  zv_view_lost: function() { return ZV.view_lost ? 1 : 0; },
  zv_take_rescaled: function() {
    var r = ZV.rescaled;
    ZV.rescaled = false;
    return r ? 1 : 0;
  },

  // ---- the frame clock ----
  zv_wait_frame: function() {
    return Asyncify.handleSleep(function(wake) { ZV.next_frame().then(function() { wake(0); }); });
  },

  // ---- events: one at a time; 0 when none is left ----
  zv_next_event: function(num_out, text_out, text_cap) {
    var e = ZV.events.shift();
    if (!e) return 0;
    var f = num_out >> 3;
    HEAPF64[f] = e.x || 0;
    HEAPF64[f + 1] = e.y || 0;
    HEAPF64[f + 2] = e.k || 0;
    HEAPF64[f + 3] = e.s || 0;
    HEAPF64[f + 4] = e.a || 0;
    HEAPF64[f + 5] = e.r || 0;
    HEAPF64[f + 6] = e.d || 0;
    stringToUTF8(e.text || '', text_out, text_cap);
    return e.t;
  },
  zv_fullscreen: function() { return document.fullscreenElement ? 1 : 0; },
  zv_set_fullscreen: function(on) {
    if (!!document.fullscreenElement !== !!on) ZV.toggle_fullscreen();
  },
  zv_touch_device: function() { return ZV.touch_device() ? 1 : 0; },
  zv_coarse_pointer: function() { return ZV.coarse_pointer() ? 1 : 0; },
  zv_can_rumble: function() { return ZV.rumble_pad() || ZV.phone_vibrates() ? 1 : 0; },
  zv_rumble: function(strength, ms) {
    var pad = ZV.rumble_pad();
    if (pad) {
      pad.vibrationActuator.playEffect('dual-rumble', {duration: ms, strongMagnitude: strength,
                                                       weakMagnitude: strength}).catch(function() {});
    } else if (ZV.phone_vibrates()) {
      navigator.vibrate(ms);
    }
  },

  // ---- sound ----
  zv_audio_available: function() { return ZV.audio_supported() ? 1 : 0; },
  // The samples are kept as they are until the sound is first played with a context (ZV.ready_buffer).
  zv_sound_load: function(id, rate, channels, ptr, count) {
    if (!ZV.audio_supported()) return;
    var frames = Math.floor(count / channels);
    var pcm = HEAP16.slice(ptr >> 1, (ptr >> 1) + frames * channels);
    ZV.sounds[id] = {pcm: pcm, rate: rate, channels: channels, buffer: null, duration: frames / rate};
  },
  // A rendered track from the page's music list, by name: its length in seconds, or -1 when the list has
  // no such track. Nothing is fetched until it is first played.
  zv_sound_load_track: function(id, name_ptr) {
    var t = ZV.music[UTF8ToString(name_ptr)];
    if (!t) return -1;
    var seconds = t.frames / t.rate;
    if (ZV.audio_supported()) ZV.sounds[id] = {track: t, buffer: null, duration: seconds};
    return seconds;
  },
  // Before the player's first touch or key there is no context: the voice waits, as in a context not yet
  // allowed to run, and starts with it.
  zv_sound_play: function(id, loop) {
    var s = ZV.sounds[id];
    if (!s) return -1;
    ZV.sweep_voices();
    var voice = ZV.next_voice;
    ZV.next_voice = ZV.next_voice >= 2147483646 ? 0 : ZV.next_voice + 1;
    var v = {sound: s, loop: !!loop, offset: 0, paused: false, ended: false, source: null, started_at: 0};
    ZV.voices[voice] = v;
    if (ZV.ready_buffer(s)) ZV.start_source(v);
    else ZV.ready_track(s);
    return voice;
  },
  zv_sound_stop: function(voice) {
    var v = ZV.voices[voice];
    if (!v) return;
    ZV.stop_source(v);
    delete ZV.voices[voice];
    ZV.release_track(v.sound);
  },
  zv_sound_pause: function(voice) {
    var v = ZV.voices[voice];
    if (!v || v.paused || !ZV.voice_alive(v)) return;
    v.offset = ZV.voice_position(v);
    v.paused = true;
    ZV.stop_source(v);
  },
  zv_sound_resume: function(voice) {
    var v = ZV.voices[voice];
    if (!v || !v.paused) return;
    v.paused = false;
    if (ZV.ready_buffer(v.sound)) ZV.start_source(v);
    else ZV.ready_track(v.sound);
  },
  zv_sound_playing: function(voice) {
    var v = ZV.voices[voice];
    return v && ZV.voice_alive(v) ? 1 : 0;
  },
  zv_sound_paused: function(voice) {
    var v = ZV.voices[voice];
    return v && v.paused && ZV.voice_alive(v) ? 1 : 0;
  },

  // ---- files: the writable folder in IndexedDB ----
  zv_files_mount: function(folder_ptr) {
    var folder = UTF8ToString(folder_ptr);
    return Asyncify.handleSleep(function(wake) {
      try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        console.warn('Zorvane: cannot keep files in this browser: ' + e);
        wake(0);
        return;
      }
      FS.syncfs(true, function(err) {
        if (err) console.warn('Zorvane: cannot read the saved files: ' + err);
        ZV.files_ready = !err;
        ZV.task_started = performance.now();
        wake(err ? 0 : 1);
      });
    });
  },
  zv_files_flush: function() {
    return Asyncify.handleSleep(function(wake) {
      if (!ZV.files_ready) { wake(0); return; }
      FS.syncfs(false, function(err) { wake(err ? 0 : 1); });
    });
  },
  zv_guard_leaving: function(on) { ZV.unsaved_play = !!on; },
  zv_page_ended: function() {
    if (ZV.on_end) ZV.on_end();
  },
});

-- The peer of render_bench's sprite stress, for bench/report when Debian's love is installed.
function love.conf(t)
  t.window.width = 768
  t.window.height = 1024
  t.window.vsync = 0
  t.audio = nil
  t.modules.audio = false
  t.modules.sound = false
end

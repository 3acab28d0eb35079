-- N 32 x 32 sprites that move, turn and fade, in one SpriteBatch, as render_bench's stress
-- moves ours: prints "love_stress N MS_PER_FRAME" after a warm-up and quits.
-- Run: love bench/love_stress N   (an empty window with N = 0 measures the launch alone)
local n, frames, warm = 10000, 120, 10
local batch, sprites, done, start

function love.load(args)
  n = tonumber(args[1]) or n
  if n == 0 then
    print("love_stress 0 0")
    love.event.quit()
    return
  end
  local data = love.image.newImageData(32, 32)
  data:mapPixel(function(x, y)
    local dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy < 256 then return 1, 0.63, (60 + x * 4) / 255, 1 end
    return 0, 0, 0, 0
  end)
  local image = love.graphics.newImage(data)
  batch = love.graphics.newSpriteBatch(image, n, "stream")
  sprites = {}
  local seed = 7
  local function rnd()
    seed = (seed * 1103515245 + 12345) % 2147483648
    return seed / 2147483648
  end
  for i = 1, n do
    sprites[i] = {x = rnd() * 768, y = rnd() * 1024, vx = rnd() * 6 - 3, vy = rnd() * 6 - 3,
                  a = rnd() * 6.28, spin = rnd() * 0.07 - 0.035, phase = rnd() * 6}
  end
  done = 0
end

function love.update()
  for i = 1, n do
    local s = sprites[i]
    s.x, s.y = s.x + s.vx, s.y + s.vy
    if s.x < 0 or s.x > 768 then s.vx = -s.vx end
    if s.y < 0 or s.y > 1024 then s.vy = -s.vy end
    s.a, s.phase = s.a + s.spin, s.phase + 0.05
  end
end

function love.draw()
  batch:clear()
  for i = 1, n do
    local s = sprites[i]
    batch:setColor(1, 1, 1, 0.5 + 0.5 * math.sin(s.phase))
    batch:add(s.x, s.y, s.a, 1, 1, 16, 16)
  end
  love.graphics.draw(batch)
  done = done + 1
  if done == warm then start = love.timer.getTime() end
  if done == warm + frames then
    love.graphics.present()
    print(string.format("love_stress %d %.4f", n, (love.timer.getTime() - start) * 1000 / frames))
    love.event.quit()
  end
end

// The browser build in a real headless Chromium, pressed as a player presses
// it (the page's own mouse and touch events): the start screen, the privacy
// box and "开始游戏", the home panel, a recruit in the pub, then a reload of
// the page that must find the hero again (the save lived through IndexedDB),
// the hero put in the team and a battle. Screenshots and figures go to OUT.
// Usage: node tests/web/browser_test.js BUILD_WEB_DIR [OUT_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, findChromium } = require('./cdp');
const { serve } = require('./static_server');

const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || path.join(site, 'test-output'));
const width = 540, height = 960, ratio = 2;  // a phone's screen and pixel ratio

let passed = 0;
function check(ok, what) {
  if (!ok) throw new Error('failed: ' + what);
  passed++;
  console.log('ok: ' + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`browser test skipped: no ${site}/index.html (build it with scripts/web.sh)`);
    return 0;
  }
  if (!findChromium()) {
    console.log('browser test skipped: no Chromium (scripts/web.sh installs it)');
    return 0;
  }
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const { page, close } = await launch({ width, height });
  const problems = [];
  const consoleLines = [];
  page.on((method, params) => {
    if (method === 'Runtime.consoleAPICalled')
      consoleLines.push(params.type + ': ' + params.args.map((a) => a.value ?? a.description).join(' '));
    if (method === 'Runtime.exceptionThrown') consoleLines.push('exception: ' + JSON.stringify(params.exceptionDetails).slice(0, 2000));
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error')
      problems.push(params.args.map((a) => a.value ?? a.description).join(' '));
  });
  const figures = {};
  try {
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });

    const evaluate = async (expression) => {
      const r = await page.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error('in the page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
      return r.result.value;
    };
    const probe = async (p) => {
      const text = await evaluate(`typeof Module !== 'undefined' && Module.calledRun ?
        Module.ccall('tornq_probe', 'string', ['string'], [${JSON.stringify(p)}]) : null`);
      return text ? JSON.parse(text) : null;
    };
    const waitFor = async (p, active = true, ms = 10000) => {
      const end = Date.now() + ms;
      let last = null;
      while (Date.now() < end) {
        last = await probe(p);
        if (last && last.frames > 1 && (active ? last.active : !last.active)) return last;
        await sleep(25);
      }
      throw new Error(`${p} did not become ${active ? 'active' : 'inactive'} (last: ${JSON.stringify(last)})`);
    };
    // A design point (1080 x 1920) as a point of the page.
    const onPage = async (n) => {
      const r = await evaluate(`(() => { const b = document.getElementById('canvas').getBoundingClientRect();
        return {x: b.left, y: b.top, w: b.width, h: b.height}; })()`);
      return { x: r.x + (n.x / n.w) * r.w, y: r.y + (n.y / n.h) * r.h };
    };
    const hittable = async (p) => {
      const n = await waitFor(p);
      if (!n.hit) throw new Error(`${p}: something else lies over it`);
      return onPage(n);
    };
    const settle = () => sleep(200);  // a few animation frames
    const click = async (p) => {
      const at = await hittable(p);
      const m = { x: at.x, y: at.y, button: 'left', clickCount: 1 };
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
      await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...m });
      await sleep(50);
      await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...m });
      await settle();
    };
    const tap = async (p) => {
      const at = await hittable(p);
      await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
      await sleep(50);
      await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await settle();
    };
    const drag = async (from, to) => {
      const a = await hittable(from), b = await onPage(await waitFor(to));
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: a.x, y: a.y });
      await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: a.x, y: a.y, button: 'left', clickCount: 1 });
      for (let i = 1; i <= 12; i++) {
        const x = a.x + ((b.x - a.x) * i) / 12, y = a.y + ((b.y - a.y) * i) / 12;
        await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'left', buttons: 1 });
        await sleep(30);
      }
      await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: b.x, y: b.y, button: 'left', clickCount: 1 });
      await settle();
    };
    const screenshot = async (name) => {
      await sleep(300);
      const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
      const file = path.join(out, name);
      fs.writeFileSync(file, Buffer.from(data, 'base64'));
      console.log('screenshot: ' + file);
      return fs.statSync(file).size;
    };
    // From the page's navigation to the start button drawn, by the page's clock.
    const startScreen = async () => {
      const end = Date.now() + 30000;
      while (Date.now() < end) {
        const r = await evaluate(`(() => { if (typeof Module === 'undefined' || !Module.calledRun) return null;
          const n = JSON.parse(Module.ccall('tornq_probe', 'string', ['string'], ['开始游戏']));
          return n.active && n.frames > 1 ? performance.now() : null; })()`);
        if (r !== null) return r;
        await sleep(10);
      }
      throw new Error('no start screen within 30 s');
    };
    const persisted = () => evaluate(`Module.tornqPersisted || 0`);
    const waitPersisted = async (before) => {
      const end = Date.now() + 10000;
      while (Date.now() < end) {
        if ((await persisted()) > before && !(await evaluate('Module.tornqPersistBusy()'))) return;
        await sleep(25);
      }
      throw new Error('the data folder was not copied to IndexedDB');
    };

    // --- the first visit ---
    await page.send('Page.navigate', { url });
    figures.start_screen_ms = Math.round(await startScreen());
    const canvas = await evaluate(`(() => { const c = document.getElementById('canvas'), b = c.getBoundingClientRect();
      return {pw: c.width, ph: c.height, cw: b.width, ch: b.height}; })()`);
    check(Math.abs(canvas.cw / canvas.ch - 1080 / 1920) < 0.01 && canvas.cw <= width && canvas.ch <= height,
      `the canvas fits the screen in the game's shape (${canvas.cw}x${canvas.ch} CSS px)`);
    check(Math.abs(canvas.pw - canvas.cw * ratio) <= 2, `the canvas has the device's pixels (${canvas.pw}x${canvas.ph})`);
    check((await screenshot('start.png')) > 20000, 'the start screen is drawn');

    const tick = '隐私相关/隐私勾选Toggle';
    const sound = () => evaluate(`Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'`);
    check((await sound()) === 'suspended', 'the sound waits for a gesture');
    check((await probe(tick)).on === false, 'a new game starts with the privacy box clear');
    await tap(tick);  // by touch
    check((await probe(tick)).on === true, 'a touch ticks the privacy box');
    check((await sound()) === 'running', 'the first touch starts the sound');
    check(server.requests.includes('/'), "the network time is asked of the page's own origin");
    // The engine's HTTP over fetch hands over the Date header under its usual name.
    await evaluate(`Module.ccall('tornq_probe_http', null, ['string'], [location.origin + '/'])`);
    let answer = '';
    for (let i = 0; i < 200 && !answer; i++) {
      await sleep(25);
      answer = await evaluate(`Module.ccall('tornq_probe_http_answer', 'string', [], [])`);
    }
    check(/^200 \w{3}, \d{2} \w{3} \d{4} \d{2}:\d{2}:\d{2} GMT$/.test(answer), `a fetch answers with its "Date" header (${answer})`);
    await click('开始游戏');  // by mouse
    await waitFor('Middle/酒馆');
    check(true, 'the home panel opens after "开始游戏"');
    await screenshot('home.png');

    await tap('Middle/酒馆');
    const offer = '卡片生产区/#0/信息区';
    const name = (await waitFor(offer + '/名字')).text.replace(/<[^>]*>/g, '');
    const gold = Number((await probe('Top/金币/Text')).text);
    const price = Number(/(\d+)/.exec((await probe(offer + '/价格')).text)[1]);
    const before = await persisted();
    await click(offer + '/招募');
    await waitFor(offer, false);
    check(Number((await probe('Top/金币/Text')).text) === gold - price, `the pub recruits ${name} for ${price} gold`);
    await screenshot('pub.png');
    await waitPersisted(before);
    check(true, 'the save reached IndexedDB');

    // --- the page again: the save must come back from IndexedDB ---
    await page.send('Page.reload', { ignoreCache: true });
    await sleep(100);
    figures.start_screen_reload_ms = Math.round(await startScreen());
    if (!(await probe(tick)).on) await tap(tick);
    await click('开始游戏');
    await click('Down/角色');
    const hero = await waitFor('角色背包区/背包1/RoleBagItem/名字');
    check(hero.text === name, `after a reload the role bag holds ${name}`);
    await drag('角色背包区/背包1/RoleBagItem', '角色上阵区/上阵1');
    check((await waitFor('角色上阵区/上阵1/RoleBagItem/名字')).text === name, 'a drag puts the hero in the team');
    await click('Down/返回');
    await click('Middle/出征');
    await click('地图区域/#0');
    await click('all/ObjectImage/开始');
    await waitFor('Middle/title');
    await sleep(2500);
    check(/第1层/.test((await probe('Middle/title')).text), 'the battle of map 1 runs');
    await screenshot('battle.png');
    // The time between animation frames in battle (the display rate it keeps, not the frame cost).
    figures.battle_frame_interval_ms = await evaluate(`new Promise((done) => { const t = []; let last = performance.now();
      function f(now) { t.push(now - last); last = now; if (t.length < 120) requestAnimationFrame(f); else done(t.reduce((a, b) => a + b, 0) / t.length); }
      requestAnimationFrame(f); })`);
    // A wide screen (a tablet on its side): the portrait game sits letterboxed in the middle.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 600, deviceScaleFactor: 1.5, mobile: true });
    await sleep(500);
    const wide = await evaluate(`(() => { const c = document.getElementById('canvas'), b = c.getBoundingClientRect();
      return {pw: c.width, cw: b.width, ch: b.height, left: b.left}; })()`);
    check(Math.abs(wide.ch - 600) <= 1 && Math.abs(wide.cw / wide.ch - 1080 / 1920) < 0.01 &&
      Math.abs(wide.left - (1024 - wide.cw) / 2) <= 1 && Math.abs(wide.pw - wide.cw * 1.5) <= 2,
      `a wide screen letterboxes the game (${wide.cw}x${wide.ch} CSS px at ${wide.left}, ${wide.pw} px wide)`);
    await screenshot('wide.png');
    check(problems.length === 0, 'no errors in the page' + (problems.length ? ': ' + problems.join(' | ') : ''));
  } catch (e) {
    console.log('the page said:\n  ' + consoleLines.slice(-40).join('\n  '));
    throw e;
  } finally {
    fs.writeFileSync(path.join(out, 'console.txt'), consoleLines.join('\n') + '\n');
    await close();
    server.close();
  }
  const sizes = {};
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    sizes[f] = fs.statSync(path.join(site, f)).size;
  figures.bytes = sizes;
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  console.log(`browser: ${passed} passed, 0 failed`);
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e.stack || String(e));
  console.log(`browser: ${passed} passed, 1 failed`);
  process.exit(1);
});

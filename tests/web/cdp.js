// A small client of the Chrome DevTools Protocol: headless Chromium started
// on a private profile, one page, commands and their answers, page events.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');

function findChromium() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser', '/usr/bin/google-chrome'])
    if (fs.existsSync(p)) return p;
  return null;
}

async function launch({ width, height }) {
  const exe = findChromium();
  if (!exe) throw new Error('no Chromium found');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tornq-chromium-'));
  const args = ['--headless=new', '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`, '--enable-unsafe-swiftshader',
    '--no-first-run', '--no-default-browser-check',
    '--disable-extensions', '--disable-background-networking', '--disable-sync', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');  // Chromium refuses root otherwise
  const child = spawn(exe, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  const endpoint = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + log)), 30000);
    child.stderr.on('data', (d) => {
      log += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(log);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`Chromium ended (${code}):\n${log}`)); });
  });
  const browser = new Session(await connect(endpoint));
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const page = browser.child(sessionId);
  const close = async () => {
    try { await browser.send('Browser.close'); } catch (e) { /* already gone */ }
    await new Promise((r) => { if (child.exitCode !== null) r(); else { child.on('exit', r); setTimeout(() => { child.kill('SIGKILL'); r(); }, 5000); } });
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, page, close };
}

function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url, { perMessageDeflate: false, maxPayload: 256 * 1024 * 1024 });
    ws.once('open', () => resolve(ws));
    ws.once('error', reject);
  });
}

class Session {
  constructor(ws, sessionId, root) {
    this.ws = ws;
    this.sessionId = sessionId;
    this.root = root || this;
    this.listeners = [];
    if (!root) {
      this.nextId = 1;
      this.pending = new Map();
      this.sessions = new Map();
      ws.on('message', (data) => this.dispatch(JSON.parse(data.toString())));
    }
  }
  child(sessionId) {
    const s = new Session(this.ws, sessionId, this);
    this.sessions.set(sessionId, s);
    return s;
  }
  dispatch(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}`));
      else p.resolve(msg.result);
      return;
    }
    const target = msg.sessionId ? this.sessions.get(msg.sessionId) : this;
    if (target) for (const l of target.listeners) l(msg.method, msg.params);
  }
  on(listener) { this.listeners.push(listener); }
  send(method, params = {}) {
    const root = this.root;
    const id = root.nextId++;
    const msg = { id, method, params };
    if (this.sessionId) msg.sessionId = this.sessionId;
    return new Promise((resolve, reject) => {
      root.pending.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify(msg));
    });
  }
}

module.exports = { launch, findChromium };

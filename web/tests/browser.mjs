// Debian's Chromium, headless, driven through puppeteer-core, and the page in it driven as a user
// drives it: by clicks and typing on the controls the window's names address.
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import puppeteer from 'puppeteer-core';

import {kRoot} from './reference.mjs';

export const kBuild = resolve(process.env.KMSCALE_WEB_BUILD ?? join(kRoot, 'build-web'));
const kChromium = process.env.KMSCALE_CHROMIUM ?? '/usr/bin/chromium';
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm'};

// The folder for a server, served on 127.0.0.1 at a port the system picks.
function serveSite() {
  const site = join(kBuild, 'site');
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(site, path === '/' ? 'index.html' : path);
    try {
      const bytes = readFileSync(file);
      response.writeHead(200, {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream'});
      response.end(bytes);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// The browser, with every download saved under its own name (its guid) in a folder of its own.
export async function startBrowser() {
  const args = ['--lang=ru-RU', '--accept-lang=ru-RU'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: kChromium, headless: true, args});
  const server = await serveSite();
  const downloads = mkdtempSync(join(tmpdir(), 'kmscale-downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true});
  const started = new Map();
  const waiting = new Map();
  session.on('Browser.downloadWillBegin', ({guid, suggestedFilename}) => started.set(guid, suggestedFilename));
  session.on('Browser.downloadProgress', ({guid, state}) => {
    if (state !== 'completed' && state !== 'canceled') return;
    const name = started.get(guid);
    const bytes = state === 'completed' ? readFileSync(join(downloads, guid)) : null;
    rmSync(join(downloads, guid), {force: true});
    waiting.get('next')?.({name, bytes});
    waiting.delete('next');
  });
  return {
    browser,
    siteUrl: `http://127.0.0.1:${server.address().port}/`,
    fileUrl: pathToFileURL(join(kBuild, 'kmscale.html')).href,
    // The next download to end.
    nextDownload: () => new Promise((done) => waiting.set('next', done)),
    async close() {
      await browser.close();
      server.close();
      rmSync(downloads, {recursive: true, force: true});
    },
  };
}

const kFieldOf = [
  ['south', 0], ['south', 1], ['south', 2], ['west', 0], ['west', 1], ['west', 2],
  ['north', 1], ['north', 0], ['north', 2],  // Edit7 holds the north minutes, Edit8 its degrees
  ['east', 0], ['east', 1], ['east', 2], ['scale'], ['parallel'], ['chart'],
];

// The page, opened over http from the server's folder or from the single file on the disk, with
// the browser's language given.
export async function openPage(chromium, origin, language = 'ru-RU') {
  const page = await chromium.browser.newPage();
  page.on('pageerror', (error) => console.log(`# the page failed: ${error.message}`));
  const session = await page.createCDPSession();
  await session.send('Emulation.setUserAgentOverride',
                     {userAgent: await chromium.browser.userAgent(), acceptLanguage: language});
  await page.goto(origin === 'file' ? chromium.fileUrl : chromium.siteUrl);
  await page.waitForFunction(() => document.documentElement.dataset.ready, {timeout: 30000});
  const value = (id) => page.$eval(`#${id}`, (element) => element.value);
  const defaults = [];
  for (let number = 1; number <= 15; ++number) defaults.push(await value(`Edit${number}`));

  // Types the text into a field, its old text selected first, as a user replaces it.
  async function fill(id, text) {
    if ((await value(id)) === text) return;
    await page.click(`#${id}`, {clickCount: 3});
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    if (text === '') await page.keyboard.press('Backspace');
    else await page.keyboard.type(text);
  }

  // OK pressed in the error box, and the box's closing done (the focus back where it was).
  async function closeErrorBox() {
    const closed = page.evaluate(() => new Promise((done) => {
      document.getElementById('ErrorBox').addEventListener('close', () => setTimeout(done), {once: true});
    }));
    await page.click('#ErrorOk');
    await closed;
  }

  async function download(id) {
    const next = chromium.nextDownload();
    await page.click(`#${id}`);
    return next;
  }

  return {
    defaults,
    readyMilliseconds: Number(await page.$eval('html', (html) => html.dataset.ready)),
    value,
    memo: () => value('Memo1'),
    close: () => page.close(),
    clear: () => page.click('#Button2'),
    async typeInMemo(text) {
      await page.click('#Memo1');
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      await page.keyboard.type(text);
    },
    // The sheet's fields, decimal mark and ellipsoid set; the fields it does not give get the
    // window's defaults.
    async fillSheet(sheet) {
      const fields = sheet.fields ?? {};
      for (let number = 1; number <= 15; ++number) {
        const [name, part] = kFieldOf[number - 1];
        const given = part === undefined ? fields[name] : fields[name]?.[part];
        await fill(`Edit${number}`, given ?? defaults[number - 1]);
      }
      await fill('DecimalMark', sheet.mark);
      const ellipsoid = sheet.ellipsoid ?? 'krasovsky';
      if (!ellipsoid.includes('=')) {
        await page.select('#Ellipsoid', ellipsoid);
        return;
      }
      await page.select('#Ellipsoid', 'custom');
      const constants = Object.fromEntries(ellipsoid.split(',').map((pair) => pair.split('=')));
      await fill('EllipsoidA', constants.a);
      const kind = constants.rf !== undefined ? 'rf' : 'f';
      await page.select('#EllipsoidKind', kind);
      await fill('EllipsoidF', constants[kind]);
    },
    // Presses Compute and gives the milliseconds until the report is whole in the area, and those
    // of the worker's computation.
    async timedCompute() {
      const before = await page.$eval('body', (body) => Number(body.dataset.computed ?? 0));
      const start = await page.evaluate(() => {
        document.getElementById('Button1').click();
        return performance.now();
      });
      await page.waitForFunction((count) => Number(document.body.dataset.computed ?? 0) > count,
                                 {timeout: 300000, polling: 'raf'}, before);
      return page.evaluate((start) => ({
        page: Number(document.body.dataset.reportShown) - start,
        worker: Number(document.body.dataset.workerMilliseconds),
      }), start);
    },
    // Presses Compute and waits for the computation to end; gives the error box's message, closed
    // with OK, or null.
    async compute() {
      const before = await page.$eval('body', (body) => Number(body.dataset.computed ?? 0));
      await page.click('#Button1');
      await page.waitForFunction((count) => Number(document.body.dataset.computed ?? 0) > count,
                                 {timeout: 300000, polling: 50}, before);
      const error = await page.evaluate(() => (document.getElementById('ErrorBox').open ?
                                                 document.getElementById('ErrorText').textContent :
                                                 null));
      if (error !== null) await closeErrorBox();
      return error;
    },
    // Chooses the table file and computes its series: the zip downloaded, or the error box's
    // message, closed with OK.
    async series(table) {
      await (await page.$('#SeriesTable')).uploadFile(table);
      const before = await page.$eval('body', (body) => Number(body.dataset.computed ?? 0));
      const next = chromium.nextDownload();
      await page.click('#SeriesZip');
      await page.waitForFunction((count) => Number(document.body.dataset.computed ?? 0) > count,
                                 {timeout: 300000, polling: 50}, before);
      const error = await page.evaluate(() => (document.getElementById('ErrorBox').open ?
                                                 document.getElementById('ErrorText').textContent :
                                                 null));
      if (error === null) return {zip: await next};
      await closeErrorBox();
      return {error};
    },
    // The ids of the controls that Tab reaches from Button1, one press each.
    async tabOrder(presses) {
      await page.focus('#Button1');
      const order = [];
      for (let i = 0; i < presses; ++i) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      return order;
    },
    // About: the about window's texts once N3 is chosen, and whether it is open after `key`.
    async about(key) {
      await page.click('#N3');
      const texts = await page.$$eval('#Form2 h2, #Form2 p', (elements) => elements.map((e) => e.textContent));
      const open = () => page.$eval('#Form2', (dialog) => dialog.open);
      const shown = await open();
      await page.keyboard.press(key);
      const afterKey = await open();
      await page.click('#BitBtn1');
      return {texts, shown, afterKey, afterClose: await open()};
    },
    save: () => download('N2'),
    download,
    viewport: (size) => page.setViewport(size),
    screenshot: (path) => page.screenshot({path}),
  };
}

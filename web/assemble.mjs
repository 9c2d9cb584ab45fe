// Assembles the page from its sources and the built module: the folder for a web server (the page,
// its script, style and worker, kmscale.js and kmscale.wasm, and the zip library of the series,
// fflate, from web/node_modules) and one HTML file that holds all of
// it (the wasm as base64, the worker's script as text that the page makes a worker of), which
// works opened straight from the disk. The fields' default texts and the ellipsoids' names are the
// core's own, asked of the module itself.
//
// node assemble.mjs --module build/web/kmscale.js --sources web
//                   --zip web/node_modules/fflate/umd/index.js --site build/site
//                   --single build/kmscale.html
import {copyFileSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {basename, dirname, join} from 'node:path';
import {parseArgs} from 'node:util';

const {values: options} = parseArgs({
  options: {
    module: {type: 'string'},
    sources: {type: 'string'},
    site: {type: 'string'},
    single: {type: 'string'},
    zip: {type: 'string'},
  },
});

const modulePath = options.module;
const wasmPath = join(dirname(modulePath), basename(modulePath, '.js') + '.wasm');
const source = (name) => readFileSync(join(options.sources, name), 'utf8');

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// What the core says of itself: the window's default texts, the ellipsoids it knows by name, and
// the version and date of the about window.
const createKmscale = createRequire(import.meta.url)(modulePath);
const core = await createKmscale({wasmBinary: readFileSync(wasmPath), takeLine() {}});
const text = (pointer) => core.UTF8ToString(pointer, core._kmscale_result_size());
const defaults = [];
for (let number = 1; number <= 15; ++number) defaults.push(text(core._kmscale_field(number)));
const [classical, ...named] = text(core._kmscale_ellipsoids()).trimEnd().split('\n');
const [version, releaseDate] = text(core._kmscale_about()).split('\n');

let page = source('index.html');
const fill = (marker, value) => {
  if (!page.includes(marker)) throw new Error(`index.html has no ${marker}`);
  page = page.replaceAll(marker, value);
};
defaults.forEach((value, index) => fill(`@Edit${index + 1}@`, escapeHtml(value)));
fill('@ClassicalSeries@', escapeHtml(classical));
fill('@Ellipsoids@', named.map((line) => {
  const [key, name] = line.split('\t');
  return `<option value="${escapeHtml(key)}">${escapeHtml(name)}</option>`;
}).join('\n        '));
fill('@Version@', escapeHtml(version));
fill('@ReleaseDate@', escapeHtml(releaseDate));

mkdirSync(options.site, {recursive: true});
writeFileSync(join(options.site, 'index.html'), page);
for (const name of ['style.css', 'page.js', 'worker.js']) {
  copyFileSync(join(options.sources, name), join(options.site, name));
}
copyFileSync(modulePath, join(options.site, 'kmscale.js'));
copyFileSync(options.zip, join(options.site, 'fflate.js'));
copyFileSync(wasmPath, join(options.site, 'kmscale.wasm'));

// The single file: style and script inline, the worker's script (the module's glue, then the
// worker) and the wasm in script elements that the browser does not run.
function inline(text, what) {
  if (/<\/script|<!--/i.test(text)) throw new Error(`${what} holds "</script" or "<!--", which would upset its element`);
  return text;
}
const workerSource = inline(readFileSync(modulePath, 'utf8') + '\n' + readFileSync(options.zip, 'utf8') +
                            '\n' + source('worker.js'), 'the worker');
const single = page
  .replace('<link rel="stylesheet" href="style.css">', () => `<style>\n${source('style.css')}</style>`)
  .replace('<script type="module" src="page.js"></script>', () =>
    `<script type="text/plain" id="kmscale-worker">\n${workerSource}</script>\n` +
    `<script type="application/octet-stream" id="kmscale-wasm">${readFileSync(wasmPath).toString('base64')}</script>\n` +
    `<script type="module">\n${inline(source('page.js'), 'page.js')}</script>`);
writeFileSync(options.single, single);

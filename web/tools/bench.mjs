// The page against the native program, side by side in one run, taking turns: the large sheet
// computed by kmscale-cli -o (x87) and in the page (from Compute to the whole report in the area,
// and the worker's own computation), the page's ready time after navigation (from the disk and
// over http), and the sizes of the wasm and of the single file. Medians.
//
// node web/tools/bench.mjs CLI [ROUNDS]
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {kBuild, openPage, startBrowser} from '../tests/browser.mjs';
import {kLargeSheet, sheetArguments} from '../tests/reference.mjs';

const [cli, roundsText = '5'] = process.argv.slice(2);
const rounds = Number(roundsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const folder = mkdtempSync(join(tmpdir(), 'kmscale-bench-'));

const chromium = await startBrowser();
const native = [];
const page = [];
const worker = [];
const ready = {file: [], http: []};
try {
  const sheetPage = await openPage(chromium, 'file');
  await sheetPage.fillSheet(kLargeSheet);
  for (let round = 0; round < rounds; ++round) {
    const start = process.hrtime.bigint();
    const run = spawnSync(cli, [...sheetArguments(kLargeSheet), '-o', join(folder, 'r.txt')]);
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0) throw new Error(`${cli} failed: ${run.stderr}`);

    await sheetPage.clear();
    const timing = await sheetPage.timedCompute();
    page.push(timing.page);
    worker.push(timing.worker);

    for (const origin of ['file', 'http']) {
      const fresh = await openPage(chromium, origin);
      ready[origin].push(fresh.readyMilliseconds);
      await fresh.close();
    }
  }
} finally {
  await chromium.close();
  rmSync(folder, {recursive: true, force: true});
}

const wasm = readFileSync(join(kBuild, 'site/kmscale.wasm'));
const x87 = median(native);
console.log(`the large sheet (88863 lines), medians of ${rounds} rounds taken in turns:`);
console.log(`  kmscale-cli -o, native x87:           ${x87.toFixed(0)} ms`);
console.log(`  the page, Compute to the whole report: ${median(page).toFixed(0)} ms` +
            ` (${(median(page) / x87).toFixed(1)} x native)`);
console.log(`  the page's worker, the computation:    ${median(worker).toFixed(0)} ms` +
            ` (${(median(worker) / x87).toFixed(1)} x native)`);
console.log(`the page ready after navigation: ${median(ready.file).toFixed(0)} ms from the disk,` +
            ` ${median(ready.http).toFixed(0)} ms over http`);
console.log(`kmscale.wasm: ${(wasm.length / 1024).toFixed(0)} KB (${(gzipSync(wasm).length / 1024).toFixed(0)}` +
            ` KB gzipped); kmscale.html: ${(statSync(join(kBuild, 'kmscale.html')).size / 1024).toFixed(0)} KB`);

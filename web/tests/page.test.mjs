// The page driven as a user drives it, in headless Chromium: fields filled by typing, Compute and
// Clear pressed, the report area read, Save, the drawing and the table downloaded; every byte
// compared with what the Linux kmscale-cli makes of the same sheet (-o, --svg, --csv, its printed
// report and its error). Once with the page served over http from build-web/site/, once with
// build-web/kmscale.html opened from the disk. A series: the zip's files against --sheets'.
//
// node --test web/tests/page.test.mjs   (KMSCALE_WEB_BUILD: the page's build, default build-web;
// KMSCALE_CLI: the reference, default build/cli/kmscale-cli; KMSCALE_WEB_SHEETS: random sheets, 30)
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join} from 'node:path';

import {unzipSync} from 'fflate';

import {kLargeSheet, kRoot, randomSheets, referenceOf, seriesReferenceOf} from './reference.mjs';
import {openPage, startBrowser} from './browser.mjs';

const sheetCount = Number(process.env.KMSCALE_WEB_SHEETS ?? 30);
// The version the about window shows, project(kmscale VERSION ...)'s.
const version = readFileSync(join(kRoot, 'CMakeLists.txt'), 'utf8').match(/project\(kmscale VERSION ([0-9.]+)/)[1];

// The sheets compared: the default, 1:50000, the large sheet, one on WGS 84, one on an ellipsoid
// given by its constants, and the random ones.
const kSheets = [
  {label: 'the default sheet', mark: ','},
  {label: '1:50000', mark: ',', fields: {scale: '50000'}},
  {label: 'the large sheet', ...kLargeSheet},
  {label: 'WGS 84', mark: ',', ellipsoid: 'wgs84'},
  {label: 'a and 1/f given', mark: '.', ellipsoid: 'a=6377397.155,rf=299.1528128',
   fields: {scale: '100000', south: ['43', '10', '0'], north: ['44', '0', '0']}},
  ...randomSheets(sheetCount),
];

const tables = mkdtempSync(join(tmpdir(), 'kmscale-tables-'));
const exact = join(tables, 'exact.csv');
writeFileSync(exact, 'chart,south,north,west,east,scale,parallel,ellipsoid\n' +
                     '101,58 0 0,58 10 0,148 0 0,148 20 0,50000,58,wgs84\n' +
                     '102,58 10 0,58 20 0,148 0 0,148 20 0,50000,58,\n' +
                     '103,58 10 0,58 20 0,148 0 0,148 20 0,50000,58,a=6371000\n');
const collision = join(tables, 'collision.csv');
writeFileSync(collision, 'chart,south,north,west,east,scale,parallel\n' +
                         'A/1,58 0 0,58 10 0,148 0 0,148 20 0,50000,58\n' +
                         'a_1,58 10 0,58 20 0,148 0 0,148 20 0,50000,58\n');

let browser;
before(async () => {
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  rmSync(tables, {recursive: true, force: true});
});

for (const origin of ['http', 'file']) {
  describe(`the page over ${origin}`, () => {
    let page;
    before(async () => {
      page = await openPage(browser, origin);
    });
    after(async () => {
      await page?.close();
    });

    test('opens with the window\'s fields and the browser language\'s decimal mark', async () => {
      const reference = referenceOf({mark: ','});
      assert.equal(await page.memo(), '');
      assert.equal(await page.value('DecimalMark'), ',');
      // The defaults are the core's: the default sheet computed from them is the tool's default.
      await page.compute();
      assert.equal(await page.memo(), reference.printed);
      console.log(`# ready ${page.readyMilliseconds.toFixed(0)} ms after navigation (${origin})`);
    });

    for (const sheet of kSheets) {
      test(sheet.label, async () => {
        const reference = referenceOf(sheet);
        await page.clear();
        await page.fillSheet(sheet);
        const error = await page.compute();
        assert.equal(await page.memo(), reference.printed);
        if (reference.error) {
          assert.equal(error, reference.error);
          return;
        }
        assert.equal(error, null);
        assert.ok((await page.save()).bytes.equals(reference.report), 'Save: the -o bytes');
        // Named after the chart number, which is a safe file name in every sheet here.
        const chart = sheet.fields?.chart ?? page.defaults[14];
        const drawing = await page.download('SaveSvg');
        assert.equal(drawing.name, chart + '.svg');
        assert.ok(drawing.bytes.equals(reference.drawing), 'the --svg bytes');
        const table = await page.download('SaveCsv');
        assert.equal(table.name, chart + '.csv');
        assert.ok(table.bytes.equals(reference.table), 'the --csv bytes');
      });
    }

    test('a letter in a field: the message, and the lines before it kept', async () => {
      const first = referenceOf({mark: ','});
      const wrong = {mark: ',', fields: {scale: '25000o'}};
      const failed = referenceOf(wrong);
      await page.clear();
      await page.fillSheet({mark: ','});
      assert.equal(await page.compute(), null);
      await page.fillSheet(wrong);
      assert.equal(await page.compute(), failed.error);
      assert.equal(failed.error, "'25000o' is not a valid integer value.");
      assert.equal(await page.memo(), first.printed + failed.printed);
      assert.ok((await page.save()).bytes.equals(first.report), 'Save keeps the first report');
      // Corrected, the same command runs again below the lines left.
      await page.fillSheet({mark: ','});
      assert.equal(await page.compute(), null);
      assert.equal(await page.memo(), first.printed + first.printed);
    });

    // The sample tables (UTF-8 under a full stop, Windows-1251 under a comma), one with an
    // ellipsoid column (an exact ellipsoid, the default, one the column names wrongly), and one
    // whose two sheets would have one file name, which --sheets refuses.
    for (const [table, mark] of [[join(kRoot, 'docs/series-hemispheres.csv'), '.'],
                                 [join(kRoot, 'docs/series-okhotsk.csv'), ','], [exact, ','],
                                 [collision, ',']]) {
      test(`the series of ${basename(table)} under "${mark}": the files of --sheets in one zip`, async () => {
        const reference = seriesReferenceOf(table, mark);
        await page.fillSheet({mark});
        const result = await page.series(table);
        if (reference.error) {
          assert.equal(result.error, reference.error);
          return;
        }
        assert.equal(result.error, undefined);
        const files = unzipSync(new Uint8Array(result.zip.bytes));
        assert.deepEqual(Object.keys(files).sort(), Object.keys(reference.files).sort());
        for (const [name, bytes] of Object.entries(reference.files)) {
          assert.ok(Buffer.from(files[name]).equals(bytes), `${name}: the bytes of --sheets`);
        }
      });
    }

    test('the window\'s tab order, the north row\'s minutes before its degrees', async () => {
      assert.deepEqual(await page.tabOrder(17), [
        'Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'Edit10',
        'Edit11', 'Edit12', 'Edit13', 'Edit14', 'Memo1', 'Button2', 'Edit15']);
    });

    test('About shows who made it, the version and the date; Escape leaves it open', async () => {
      const about = await page.about('Escape');
      assert.deepEqual(about.texts, ['О прогамме ', 'Разработчик : Зарник',
                                     `Версия : ${version}`, '12.05.05', 'Тальвер']);
      assert.deepEqual([about.shown, about.afterKey, about.afterClose], [true, true, false]);
    });

    test('text typed after the last line break: each line after a break until an empty one', async () => {
      const reference = referenceOf({mark: ','});
      await page.clear();
      await page.typeInMemo('x');
      assert.equal(await page.compute(), null);
      // A break before each line while the text does not end with one: the report's first empty
      // line then only ends the line before it, and the lines after it go as usual.
      const merged = (text, lineBreak) => 'x' + lineBreak + text.replace(lineBreak + lineBreak, lineBreak);
      assert.equal(await page.memo(), merged(reference.printed, '\n'));
      const saved = (await page.save()).bytes;
      assert.equal(saved.toString('latin1'), merged(reference.report.toString('latin1'), '\r\n'));
      await page.clear();
      assert.equal(await page.memo(), '');
      assert.equal((await page.save()).bytes.length, 0);
    });
  });
}

test('the decimal mark follows the browser\'s language', async () => {
  const page = await openPage(browser, 'file', 'en-US');
  try {
    assert.equal(await page.value('DecimalMark'), '.');
  } finally {
    await page.close();
  }
});

// What the Linux kmscale-cli makes of a sheet, the reference that the page's outputs must equal
// byte for byte, and the sheets to compare.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const cli = resolve(process.env.KMSCALE_CLI ?? join(kRoot, 'build/cli/kmscale-cli'));

// A sheet: its decimal mark, optionally its ellipsoid as --ellipsoid names it, and the fields it
// gives (the others keep the window's defaults): scale, parallel, chart, and south, north, west
// and east as [degrees, minutes, seconds].
export const kLargeSheet = {
  mark: ',',
  fields: {scale: '20000', south: ['0', '0', '00,0000'], north: ['80', '0', '00,0000']},
};

export function sheetArguments(sheet) {
  const args = ['--decimal-mark', sheet.mark];
  const fields = sheet.fields ?? {};
  for (const name of ['scale', 'parallel', 'chart']) {
    if (fields[name] !== undefined) args.push(`--${name}`, fields[name]);
  }
  for (const name of ['south', 'north', 'west', 'east']) {
    if (fields[name] !== undefined) args.push(`--${name}`, ...fields[name]);
  }
  if (sheet.ellipsoid) args.push('--ellipsoid', sheet.ellipsoid);
  return args;
}

// The random sheets of scripts/random-sheets.py, read back from their options.
export function randomSheets(count) {
  const made = spawnSync('python3', [join(kRoot, 'scripts/random-sheets.py'), String(count)],
                         {encoding: 'utf8'});
  if (made.status !== 0) throw new Error(`random-sheets.py failed: ${made.stderr}`);
  return made.stdout.trimEnd().split('\n').map((line, index) => {
    const words = line.split(' ');
    const sheet = {label: `random sheet ${index + 1}: ${line}`, fields: {}};
    for (let i = 0; i < words.length; ++i) {
      const name = words[i].slice(2);
      if (name === 'decimal-mark') sheet.mark = words[++i];
      else if (name === 'ellipsoid') sheet.ellipsoid = words[++i];
      else if (['scale', 'parallel', 'chart'].includes(name)) sheet.fields[name] = words[++i];
      else {
        sheet.fields[name] = words.slice(i + 1, i + 4);  // degrees, minutes, seconds
        i += 3;
      }
    }
    return sheet;
  });
}

// The tool's outputs for the sheet: its printed report (the lines before the fault where there is
// one), its error as shown, and the bytes of -o, --svg and --csv.
export function referenceOf(sheet) {
  const folder = mkdtempSync(join(tmpdir(), 'kmscale-reference-'));
  try {
    const args = sheetArguments(sheet);
    const options = {cwd: folder, maxBuffer: 1 << 28};
    const printed = spawnSync(cli, args, options);
    const files = spawnSync(cli, [...args, '-o', 'r.txt', '--svg', 'd.svg', '--csv', 't.csv'],
                            options);
    if (printed.status !== files.status) throw new Error(`${cli} ${args.join(' ')}: statuses differ`);
    const failed = printed.status !== 0;
    const read = (name) => (failed ? null : readFileSync(join(folder, name)));
    return {
      printed: printed.stdout.toString('utf8'),
      error: failed ? printed.stderr.toString('utf8').replace(/\n$/, '') : null,
      report: read('r.txt'),
      drawing: read('d.svg'),
      table: read('t.csv'),
    };
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// What --sheets makes of a table under the decimal mark: every file it saves, by name, or its
// error (the lines it says on standard error, without the last line break) when it writes none.
export function seriesReferenceOf(table, mark) {
  const folder = mkdtempSync(join(tmpdir(), 'kmscale-series-'));
  try {
    const run = spawnSync(cli, ['--decimal-mark', mark, '--sheets', table, '--output-folder', folder],
                          {maxBuffer: 1 << 28});
    const files = {};
    for (const name of readdirSync(folder)) files[name] = readFileSync(join(folder, name));
    const error = run.status === 2 ? run.stderr.toString('utf8').replace(/\n$/, '') : null;
    return {files, error};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

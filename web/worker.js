// The worker that holds the core (web/kmscale_web.cpp, compiled to kmscale.js and kmscale.wasm)
// and runs its computations, so that the page never waits for them. The page sends one request at
// a time and gets its answer; a computation's report lines come in batches before its answer.
//
// Requests: {type: 'start', wasm?: bytes}, {type: 'compute', fields: [15 texts], mark,
// ellipsoid}, {type: 'drawing'}, {type: 'table'}, {type: 'save', text}, {type: 'series', table:
// bytes, name, mark, ellipsoid}; a series sends {type: 'progress'} after each sheet.
'use strict';

// On a server the glue and the zip library (fflate) are files beside this one; in the single page
// they come before this script in the worker's own text.
if (typeof createKmscale === 'undefined') importScripts('kmscale.js');
if (typeof fflate === 'undefined') importScripts('fflate.js');

// Report lines are sent at most this often, so that a long sheet shows its progress without
// flooding the page with messages.
const kBatchMilliseconds = 40;

let core = null;
let batch = [];
let batchStart = 0;
let lineCount = 0;

function sendBatch(done) {
  postMessage({type: 'lines', lines: batch, done, count: lineCount});
  batch = [];
  batchStart = performance.now();
}

function takeLine(line, done) {
  batch.push(line);
  ++lineCount;
  if (performance.now() - batchStart >= kBatchMilliseconds) sendBatch(done);
}

// Calls `f` with a UTF-8 copy of `text` in the module's memory.
function withText(text, f) {
  const size = core.lengthBytesUTF8(text) + 1;
  const pointer = core._malloc(size);
  try {
    core.stringToUTF8(text, pointer, size);
    return f(pointer);
  } finally {
    core._free(pointer);
  }
}

// The result of the last call: a text, or bytes of its own.
function resultText(pointer) {
  return core.UTF8ToString(pointer, core._kmscale_result_size());
}
function resultBytes(pointer) {
  return core.HEAPU8.slice(pointer, pointer + core._kmscale_result_size());
}
function failed() {
  return core._kmscale_result_is_error() !== 0;
}

async function start(wasm) {
  const settings = {takeLine};
  if (wasm) settings.wasmBinary = wasm;
  core = await createKmscale(settings);
  const defaults = [];
  for (let number = 1; number <= 15; ++number) defaults.push(resultText(core._kmscale_field(number)));
  return {type: 'ready', defaults};
}

function compute({fields, mark, ellipsoid}) {
  fields.forEach((text, index) => withText(text, (pointer) => core._kmscale_set_field(index + 1, pointer)));
  batch = [];
  lineCount = 0;
  batchStart = performance.now();
  const started = performance.now();
  const answer = withText(mark, (markPointer) =>
    withText(ellipsoid, (ellipsoidPointer) => resultText(core._kmscale_compute(markPointer, ellipsoidPointer))));
  const error = failed() ? answer : null;
  sendBatch(error ? null : 1);
  return {type: 'computed', error, count: lineCount, milliseconds: performance.now() - started};
}

// A file of the last sheet computed, named as --sheets names it.
function file(pointer, extension) {
  if (failed()) return {type: 'file', error: resultText(pointer)};
  const bytes = resultBytes(pointer);
  return {type: 'file', bytes, name: resultText(core._kmscale_file_name()) + extension};
}

// Every sheet of a table computed as --sheets computes it, and one zip of the files --sheets
// saves: each sheet's report, drawing and table, and the summary, series.csv.
function series({table, name, mark, ellipsoid}) {
  const bytes = new Uint8Array(table);
  const tablePointer = core._malloc(bytes.length + 1);
  core.HEAPU8.set(bytes, tablePointer);
  let opened;
  try {
    opened = withText(name, (namePointer) => withText(mark, (markPointer) => withText(ellipsoid,
      (ellipsoidPointer) => resultText(core._kmscale_series_open(tablePointer, bytes.length,
                                                                 namePointer, markPointer,
                                                                 ellipsoidPointer)))));
  } finally {
    core._free(tablePointer);
  }
  if (failed()) return {type: 'file', error: opened};
  const files = {};
  const total = core._kmscale_series_size();
  let saved = 0;
  for (let index = 0; index < total; ++index) {
    const status = resultText(core._kmscale_series_sheet(index));
    const count = core._kmscale_series_files();
    for (let file = 0; file < count; ++file) {
      const fileName = resultText(core._kmscale_series_file_name(file));
      files[fileName] = resultBytes(core._kmscale_series_file(file));
    }
    if (count > 0) ++saved;
    postMessage({type: 'progress', done: index + 1, total, status});
  }
  const summary = resultBytes(core._kmscale_series_summary());
  files[resultText(core._kmscale_series_summary_name())] = summary;
  const zipName = name.replace(/\.[^.]*$/, '') + '.zip';
  return {type: 'file', bytes: fflate.zipSync(files), name: zipName, sheets: total, saved};
}

const handlers = {
  start: ({wasm}) => start(wasm),
  compute,
  drawing: () => file(core._kmscale_drawing(), '.svg'),
  table: () => file(core._kmscale_table(), '.csv'),
  save: ({text}) => {
    const bytes = withText(text, (pointer) => resultBytes(core._kmscale_report_file(pointer)));
    return {type: 'file', bytes, name: 'Километр.txt'};
  },
  series,
};

// One request at a time, in the order sent.
let queue = Promise.resolve();
onmessage = ({data}) => {
  queue = queue.then(async () => {
    const answer = await handlers[data.type](data);
    postMessage(answer, answer.bytes ? [answer.bytes.buffer] : []);
  });
};

// The page: the window's fields, commands and report area, and the drawing beside them. Every
// computation, text and file comes from the core in the worker (worker.js); the page only places
// them.
const $ = (id) => document.getElementById(id);

// ---- The worker ---------------------------------------------------------------------------------

// On a server the worker is a file beside the page; in the single file (kmscale.html) its script
// and the wasm are held in the page itself, since a page opened from the disk may not load others.
function startWorker() {
  const held = $('kmscale-worker');
  if (!held) return {worker: new Worker('worker.js'), wasm: null};
  const url = URL.createObjectURL(new Blob([held.textContent], {type: 'text/javascript'}));
  const base64 = $('kmscale-wasm').textContent;
  const binary = atob(base64);
  const wasm = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) wasm[i] = binary.charCodeAt(i);
  return {worker: new Worker(url), wasm};
}

const {worker, wasm} = startWorker();
let onLines = null;
const answers = [];
let onProgress = null;
worker.onmessage = ({data}) => {
  if (data.type === 'lines') {
    if (onLines) onLines(data);
    return;
  }
  if (data.type === 'progress') {
    if (onProgress) onProgress(data);
    return;
  }
  answers.shift()(data);
};
// Requests are answered in the order sent.
function ask(request, transfer = []) {
  return new Promise((resolve) => {
    answers.push(resolve);
    worker.postMessage(request, transfer);
  });
}

// ---- The report area ----------------------------------------------------------------------------

// Appends lines as the window's report area does: a line and a break where the text is empty or
// ends with one, a break and the line where the user typed after the last break. The area holds
// its breaks as LF; the saved file has CR LF (the core's writer).
function appendLines(memo, lines) {
  if (lines.length === 0) return;
  let text = memo.value;
  let added = '';
  let endsWithBreak = text === '' || text.endsWith('\n');
  for (const line of lines) {
    added += endsWithBreak ? line + '\n' : '\n' + line;
    endsWithBreak = endsWithBreak || line === '';
  }
  const end = text.length;
  memo.setRangeText(added, end, end, 'end');
  memo.scrollTop = memo.scrollHeight;
}

// ---- Errors, as the window's error box shows them ------------------------------------------------

function showError(message) {
  const box = $('ErrorBox');
  $('ErrorText').textContent = message;
  const before = document.activeElement;
  box.addEventListener('close', () => before?.focus(), {once: true});
  box.showModal();
}

// ---- The decimal mark: the browser's language chooses it; the user may change it --------------

function languageDecimalMark() {
  const language = navigator.language || 'ru-RU';
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return {mark: part ? part.value : '.', language};
}

{
  const {mark, language} = languageDecimalMark();
  $('DecimalMark').value = mark;
  $('DecimalMarkSource').textContent = `по языку браузера (${language})`;
}

// ---- The ellipsoid ---------------------------------------------------------------------------

$('Ellipsoid').addEventListener('change', () => {
  $('CustomEllipsoid').hidden = $('Ellipsoid').value !== 'custom';
});

// The ellipsoid as --ellipsoid names it.
function ellipsoidText() {
  const choice = $('Ellipsoid').value;
  if (choice !== 'custom') return choice;
  return `a=${$('EllipsoidA').value.trim()},${$('EllipsoidKind').value}=${$('EllipsoidF').value.trim()}`;
}

// ---- Downloads ----------------------------------------------------------------------------------

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// ---- The drawing --------------------------------------------------------------------------------

let zoom = 1;
const kZooms = [0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4];

function applyZoom() {
  const svg = $('Drawing').querySelector('svg');
  $('ZoomText').textContent = `${Math.round(zoom * 100)} %`;
  if (!svg) return;
  // The drawing's own size is in millimetres: at 100 % a millimetre on screen is the browser's
  // millimetre, and printed, the paper's.
  svg.style.width = `calc(${svg.dataset.width} * ${zoom})`;
  svg.style.height = `calc(${svg.dataset.height} * ${zoom})`;
}

function showDrawing(bytes) {
  const view = $('Drawing');
  view.replaceChildren();
  $('PrintDrawing').disabled = !bytes;
  if (!bytes) return;
  const parsed = new DOMParser().parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml');
  const svg = document.importNode(parsed.documentElement, true);
  svg.dataset.width = svg.getAttribute('width');
  svg.dataset.height = svg.getAttribute('height');
  svg.style.setProperty('--true-width', svg.dataset.width);
  svg.style.setProperty('--true-height', svg.dataset.height);
  view.append(svg);
  applyZoom();
}

$('ZoomIn').addEventListener('click', () => {
  zoom = kZooms.find((z) => z > zoom) ?? zoom;
  applyZoom();
});
$('ZoomOut').addEventListener('click', () => {
  zoom = [...kZooms].reverse().find((z) => z < zoom) ?? zoom;
  applyZoom();
});
$('ZoomTrue').addEventListener('click', () => {
  zoom = 1;
  applyZoom();
});
$('PrintDrawing').addEventListener('click', () => window.print());

// ---- The commands -------------------------------------------------------------------------------

const fieldIds = Array.from({length: 15}, (_, i) => `Edit${i + 1}`);
let busy = false;
// The files of the last sheet computed whole.
let drawingFile = null;
let tableFile = null;

function showProgress(done, count) {
  $('Progress').hidden = false;
  $('ProgressBar').value = done ?? 0;
  $('ProgressText').textContent = `строк: ${count}`;
}

// Compute (Button1, N1): appends the report of the fields' sheet to the report area.
async function Button1Click() {
  if (busy) return;
  busy = true;
  document.body.setAttribute('aria-busy', 'true');
  const memo = $('Memo1');
  drawingFile = tableFile = null;
  $('SaveSvg').disabled = $('SaveCsv').disabled = true;
  // The lines go into the area as they come while that is quick; a long report's later lines
  // wait a while, so that placing them never takes more than a tenth of the time.
  let waiting = [];
  let nextPlacing = 0;
  const place = () => {
    const start = performance.now();
    appendLines(memo, waiting);
    waiting = [];
    nextPlacing = performance.now() + 9 * (performance.now() - start);
  };
  onLines = ({lines, done, count}) => {
    waiting.push(...lines);
    if (performance.now() >= nextPlacing) place();
    showProgress(done, count);
  };
  const answer = await ask({
    type: 'compute',
    fields: fieldIds.map((id) => $(id).value),
    mark: $('DecimalMark').value,
    ellipsoid: ellipsoidText(),
  });
  onLines = null;
  place();
  // For the benchmark: when the whole report stood in the area, and the worker's own time.
  document.body.dataset.reportShown = String(performance.now());
  document.body.dataset.workerMilliseconds = String(answer.milliseconds);
  $('Progress').hidden = true;
  if (answer.error !== null) {
    showDrawing(null);
    finish();
    showError(answer.error);
    return;
  }
  drawingFile = await ask({type: 'drawing'});
  if (drawingFile.error) {
    showDrawing(null);
    finish();
    showError(drawingFile.error);
    return;
  }
  showDrawing(drawingFile.bytes);
  tableFile = await ask({type: 'table'});
  $('SaveSvg').disabled = $('SaveCsv').disabled = false;
  finish();
}

// Every computation ended, whole or by an error, counts in the body's data-computed.
let computations = 0;
function finish() {
  busy = false;
  document.body.removeAttribute('aria-busy');
  document.body.dataset.computed = String(++computations);
}

// Clear (Button2).
function Button2Click() {
  $('Memo1').value = '';
}

// Save (N2): the report area's whole text as the window's Save writes it.
async function N2Click() {
  const file = await ask({type: 'save', text: $('Memo1').value});
  download(file.bytes, file.name, 'text/plain');
}

// About (N3): modeless, as the window's about window is.
function N3Click() {
  const about = $('Form2');
  if (!about.open) about.show();
  $('BitBtn1').focus();
}

// A series (beyond the window): every sheet of a table file computed, and one zip of the files
// --sheets saves.
async function SeriesClick() {
  const chosen = $('SeriesTable').files[0];
  if (!chosen || busy) return;
  busy = true;
  document.body.setAttribute('aria-busy', 'true');
  onProgress = ({done, total}) => {
    $('Progress').hidden = false;
    $('ProgressBar').value = done / total;
    $('ProgressText').textContent = `листов: ${done} из ${total}`;
  };
  const table = await chosen.arrayBuffer();
  const answer = await ask({type: 'series', table, name: chosen.name, mark: $('DecimalMark').value,
                            ellipsoid: ellipsoidText()}, [table]);
  onProgress = null;
  $('Progress').hidden = true;
  finish();
  if (answer.error) {
    showError(answer.error);
    return;
  }
  $('SeriesText').textContent = `сохранено листов: ${answer.saved} из ${answer.sheets}`;
  download(answer.bytes, answer.name, 'application/zip');
}

$('SeriesTable').addEventListener('change', () => {
  $('SeriesZip').disabled = $('SeriesTable').files.length === 0;
});
$('SeriesZip').addEventListener('click', SeriesClick);
$('Button1').addEventListener('click', Button1Click);
$('N1').addEventListener('click', Button1Click);
$('Button2').addEventListener('click', Button2Click);
$('N2').addEventListener('click', N2Click);
$('N3').addEventListener('click', N3Click);
$('SaveSvg').addEventListener('click', () => download(drawingFile.bytes, drawingFile.name, 'image/svg+xml'));
$('SaveCsv').addEventListener('click', () => download(tableFile.bytes, tableFile.name, 'text/csv'));

// ---- Start ------------------------------------------------------------------------------------

const ready = await ask({type: 'start', wasm}, wasm ? [wasm.buffer] : []);
document.documentElement.dataset.ready = String(performance.now());
document.dispatchEvent(new CustomEvent('kmscale-ready', {detail: ready}));

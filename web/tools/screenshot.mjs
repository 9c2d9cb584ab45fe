// The picture of the page for the README: the single file opened from the disk in headless
// Chromium, the default sheet computed, the report and the drawing in view.
//
// node web/tools/screenshot.mjs docs/page.png
import {openPage, startBrowser} from '../tests/browser.mjs';

const chromium = await startBrowser();
try {
  const page = await openPage(chromium, 'file');
  await page.viewport({width: 1280, height: 900});
  await page.fillSheet({mark: ','});
  await page.compute();
  await page.screenshot(process.argv[2]);
} finally {
  await chromium.close();
}

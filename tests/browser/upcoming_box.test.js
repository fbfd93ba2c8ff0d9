// The demo calendar's upcoming-events box, as another site places it: in an <iframe> of a
// page of its own. axe-core finds no critical or serious problem in it with each shipped
// template, every entry leads to its daily page, and a click there opens that page in the
// whole window rather than inside the frame. The daily page's own "Add to calendar" links
// name their event and lead to a calendar file that exists.
//
// Needs QC_CLI and QC_APP_DIR; CTest sets them. QC_BROWSER_SHOTS=<folder> also saves the
// box in its host page and a daily page with its links there.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { makeDemo, launchChromium } = require('./demo_calendar.js');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const shotsDir = process.env.QC_BROWSER_SHOTS || '';
const DAILY_PAGE = /^[a-z0-9]+\d{8}\.[a-z]+$/i;

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

async function shoot(page, name, options = {}) {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name), ...options });
}

async function open(file, viewport = { width: 1000, height: 700 }) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.setDefaultTimeout(15000);
  await page.goto(pathToFileURL(file).href);
  return { page, close: () => context.close() };
}

async function seriousProblems(page) {
  await page.addScriptTag({ content: axeSource });
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return violations.filter((v) => ['critical', 'serious'].includes(v.impact) ||
    ['landmark-one-main', 'page-has-heading-one', 'region'].includes(v.id))
    .map((v) => `${v.id} (${v.impact}) at ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
}

// A host page as the README shows it: a heading, some text and the one line that embeds the box.
function writeHostPage(folder, boxFile) {
  const host = path.join(folder, 'club-home.html');
  fs.writeFileSync(host, `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Riverside Rowing Club</title></head>
<body style="font-family:sans-serif;margin:2em"><main><h1>Riverside Rowing Club</h1>
<p>Welcome to the club. Here is what is coming up:</p>
<iframe src="${boxFile}" title="Upcoming events" width="320" height="420" style="border:1px solid #ccc"></iframe>
</main></body></html>`);
  return host;
}

for (const template of ['default', 'modern']) {
  describe(`the upcoming-events box with the ${template} template`, () => {
    let demo;
    let boxFile;

    before(() => {
      demo = makeDemo({ template });
      boxFile = fs.readdirSync(demo.outputFolder).find((f) => /-upcoming\.htm$/.test(f));
      assert.ok(boxFile, 'the demo calendar wrote no upcoming-events box');
    });
    after(() => { if (demo) demo.remove(); });

    test('axe finds no serious problem in the box at a narrow and a wide size', async () => {
      const problems = [];
      for (const viewport of [{ width: 300, height: 420 }, { width: 800, height: 600 }]) {
        const { page, close } = await open(path.join(demo.outputFolder, boxFile), viewport);
        problems.push(...(await seriousProblems(page)).map((p) => `${viewport.width}px: ${p}`));
        const sideways = await page.evaluate(() => document.scrollingElement.scrollWidth > document.scrollingElement.clientWidth);
        if (sideways) problems.push(`${viewport.width}px: the box scrolls sideways`);
        await close();
      }
      assert.deepEqual(problems, []);
    });

    test('its entries lead to daily pages, opened in the whole window', async () => {
      const host = writeHostPage(demo.outputFolder, boxFile);
      const { page, close } = await open(host);
      const frame = page.frameLocator('iframe');
      const links = frame.locator('li a');
      const count = await links.count();
      assert.ok(count > 0 && count <= 10, `the box lists ${count} events`);
      const targets = await links.evaluateAll((all) => all.map((a) => a.getAttribute('href')));
      for (const href of targets) {
        assert.match(href, DAILY_PAGE);
        assert.ok(fs.existsSync(path.join(demo.outputFolder, href)), `${href} does not exist`);
      }
      if (template === 'default') await shoot(page, 'upcoming-box.png', { clip: { x: 0, y: 0, width: 560, height: 560 } });
      await links.first().click();
      await page.waitForURL((url) => url.pathname.endsWith(`/${targets[0]}`));
      await close();
    });

    test('a daily page offers each event to calendar programs by name', async () => {
      const { page, close } = await open(path.join(demo.outputFolder, fs.readdirSync(demo.outputFolder).filter((f) => DAILY_PAGE.test(f)).sort()[0]));
      const names = await page.locator('a[type="text/calendar"][aria-label^="Add to calendar: "]').evaluateAll((all) =>
        all.map((a) => ({ label: a.getAttribute('aria-label'), href: a.getAttribute('href') })));
      assert.ok(names.length > 0, 'no "Add to calendar" link');
      for (const { label, href } of names) {
        assert.ok(label.length > 'Add to calendar: '.length);
        assert.ok(fs.existsSync(path.join(demo.outputFolder, href)), `${href} does not exist`);
      }
      const google = await page.locator('a[aria-label^="Add to Google Calendar: "]').count();
      assert.equal(google, names.length);
      await close();
    });
  });
}

// The day page of the demo with the most events, with its links, for the README.
describe('screenshots', () => {
  test('a busy daily page with its calendar links', { skip: !shotsDir }, async () => {
    const demo = makeDemo();
    try {
      const daily = fs.readdirSync(demo.outputFolder).filter((f) => DAILY_PAGE.test(f))
        .map((f) => ({ f, n: (fs.readFileSync(path.join(demo.outputFolder, f), 'utf8').match(/Add to calendar<\/a>/g) || []).length }))
        .sort((a, b) => b.n - a.n)[0].f;
      const { page, close } = await open(path.join(demo.outputFolder, daily), { width: 1000, height: 800 });
      await shoot(page, 'day-page-links.png');
      await close();
    } finally {
      demo.remove();
    }
  });
});

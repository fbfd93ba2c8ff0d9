// The demo calendar's pages for everyone, with each shipped template: axe-core finds no
// critical or serious problem on the month, scrolling and daily pages at a desktop's and a
// phone's size, and every page has its main landmark and one first-level heading; on a
// phone no page scrolls sideways and the month lists every day with events, its weekday
// named; event names keep whole words at both sizes.
//
// Needs QC_CLI and QC_APP_DIR; CTest sets them. QC_BROWSER_SHOTS=<folder> also saves the
// month and scrolling pages at the phone's size there.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { makeDemo, launchChromium } = require('./demo_calendar.js');

let axeSource;
try {
  axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
} catch {
  throw new Error('axe-core is not installed in tests/browser: run scripts/setup');
}
const shotsDir = process.env.QC_BROWSER_SHOTS || '';

const DESKTOP = { name: 'desktop', width: 1280, height: 900 };
const PHONE = { name: 'phone', width: 390, height: 844 };
// Kept below serious by axe, yet what a screen reader's user finds the page by.
const REQUIRED_RULES = ['landmark-one-main', 'page-has-heading-one', 'region'];
const DAILY_PAGE = /^[a-z0-9]+\d{8}\.[a-z]+$/i;

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { if (browser) await browser.close(); });

async function openAt(viewport, folder, file) {
  const context = await browser.newContext({ viewport: { width: viewport.width, height: viewport.height } });
  const page = await context.newPage();
  page.setDefaultTimeout(15000);
  await page.goto(pathToFileURL(path.join(folder, file)).href);
  return { page, close: () => context.close() };
}

// axe's problems of the page that count: critical or serious ones, and the required rules.
async function axeProblems(page) {
  // The templates' page backgrounds are plain tiles of the page colour, and axe cannot see
  // through a picture: without it axe judges text on the page against that colour.
  await page.evaluate(() => { document.body.style.backgroundImage = 'none'; });
  await page.addScriptTag({ content: axeSource });
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return violations
    .filter((v) => ['critical', 'serious'].includes(v.impact) || REQUIRED_RULES.includes(v.id))
    .map((v) => `${v.id} (${v.impact}) at ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}` +
      (v.nodes.length > 3 ? ` and ${v.nodes.length - 3} more` : ''));
}

// How each link's words are drawn: a word split over two lines, cut off by a box that
// hides what overflows, or off the screen, and styles that would break words anywhere.
function wordProblems(links) {
  const problems = [];
  const clippers = (element) => {
    const boxes = [];
    for (let e = element; e; e = e.parentElement) {
      if (getComputedStyle(e).overflowX !== 'visible') boxes.push(e.getBoundingClientRect());
    }
    return boxes;
  };
  for (const link of links) {
    const name = link.textContent.trim();
    const walker = document.createTreeWalker(link, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const style = getComputedStyle(node.parentElement);
      if (style.wordBreak === 'break-all' || style.overflowWrap === 'anywhere' || style.hyphens === 'auto') {
        problems.push(`"${name}" may be broken anywhere (${style.wordBreak}, ${style.overflowWrap}, ${style.hyphens})`);
      }
      for (const word of node.data.matchAll(/\S+/g)) {
        const range = document.createRange();
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
        if (lines.size > 1) problems.push(`"${word[0]}" of "${name}" is split over ${lines.size} lines`);
        const box = range.getBoundingClientRect();
        if (box.width === 0) problems.push(`"${word[0]}" of "${name}" is not shown`);
        else if (box.left < -0.5 || box.right > window.innerWidth + 0.5) problems.push(`"${word[0]}" of "${name}" is off the screen`);
        else if (clippers(node.parentElement).some((c) => box.left < c.left - 0.5 || box.right > c.right + 0.5)) {
          problems.push(`"${word[0]}" of "${name}" is cut off`);
        }
      }
    }
  }
  return problems;
}

// The month grid's day cells with what the page shows of them.
function dayCells() {
  const grid = document.querySelector('table[border="3"]');
  return [...grid.querySelectorAll('td[height="90"][align]')].map((cell) => ({
    day: Number(cell.querySelector('b').textContent),
    events: cell.querySelectorAll('a[href]').length,
    shown: cell.getBoundingClientRect().height > 0,
    weekday: getComputedStyle(cell, '::before').content,
  }));
}

function assertNone(problems, where) {
  const distinct = [...new Set(problems)];
  assert.equal(distinct.length, 0, `${where}:\n${distinct.join('\n')}`);
}

for (const template of ['default', 'modern']) {
  describe(`the ${template} template`, () => {
    let demo;
    let monthFile;
    let scrollingFile;
    let dailyFile;
    let monthFiles;
    let dailyFiles;

    before(async () => {
      demo = makeDemo({ template });
      monthFile = path.basename(demo.initialPage);
      const { page, close } = await openAt(DESKTOP, demo.outputFolder, monthFile);
      scrollingFile = await page.locator('a[title="Scrolling View"], a:has(> img[alt="Scrolling View"])')
        .first().getAttribute('href');
      // The month's daily pages, the busiest first: it has the most to lay out.
      const links = await page.locator('table[border="3"] a[href]').evaluateAll((all) => all.map((a) => a.getAttribute('href')));
      const counts = new Map();
      for (const href of links.filter((h) => DAILY_PAGE.test(h))) counts.set(href, (counts.get(href) || 0) + 1);
      dailyFiles = [...counts.keys()].sort((a, b) => counts.get(b) - counts.get(a));
      assert.ok(dailyFiles.length > 0, `${monthFile} links no daily page`);
      dailyFile = dailyFiles[0];
      monthFiles = fs.readdirSync(demo.outputFolder).filter((f) => /\.htm$/.test(f) && !DAILY_PAGE.test(f));
      await close();
    });

    after(() => { if (demo) demo.remove(); });

    test('axe finds no serious problem, and each page has its main landmark and one first-level heading', async () => {
      const problems = [];
      for (const viewport of [DESKTOP, PHONE]) {
        for (const file of [monthFile, scrollingFile, dailyFile]) {
          const { page, close } = await openAt(viewport, demo.outputFolder, file);
          const found = await axeProblems(page);
          const landmarks = await page.evaluate(() => ({
            main: document.querySelectorAll('main, [role="main"]').length,
            h1: document.querySelectorAll('h1, [role="heading"][aria-level="1"]').length,
          }));
          if (landmarks.main !== 1) found.push(`${landmarks.main} main landmarks`);
          if (landmarks.h1 !== 1) found.push(`${landmarks.h1} first-level headings`);
          problems.push(...found.map((p) => `${file} (${viewport.name}): ${p}`));
          await close();
        }
      }
      assertNone(problems, 'accessibility problems');
    });

    test('on a phone no page of the window scrolls sideways', async () => {
      const problems = [];
      const { page, close } = await openAt(PHONE, demo.outputFolder, monthFile);
      for (const file of [...monthFiles, ...dailyFiles]) {
        await page.goto(pathToFileURL(path.join(demo.outputFolder, file)).href);
        const { scroll, client } = await page.evaluate(() => ({
          scroll: document.scrollingElement.scrollWidth, client: document.scrollingElement.clientWidth,
        }));
        if (scroll > client) problems.push(`${file} is ${scroll} pixels wide on a ${client} pixel screen`);
      }
      await close();
      assertNone(problems, 'pages wider than the phone');
    });

    test('event names keep whole words on the month page at both sizes', async () => {
      for (const viewport of [DESKTOP, PHONE]) {
        const { page, close } = await openAt(viewport, demo.outputFolder, monthFile);
        const links = page.locator('table[border="3"] td[height="90"] a[href]');
        assert.ok((await links.count()) > 10, `${monthFile} shows too few events to judge`);
        assertNone(await links.evaluateAll(wordProblems), `${monthFile} (${viewport.name})`);
        await close();
      }
    });

    test('on a phone the month lists exactly its days with events, each with its weekday', async () => {
      const { page, close } = await openAt(PHONE, demo.outputFolder, monthFile);
      await shoot(page, template === 'default' ? 'month-phone.png' : `month-phone-${template}.png`);
      const cells = await page.evaluate(dayCells);
      // The month on display, from its drop-down: "December 2026".
      const shown = await page.locator('select[name="select1"] option[selected]').textContent();
      const [monthName, year] = shown.trim().split(' ');
      const month = new Date(`${monthName} 1, ${year}`).getMonth();
      assert.ok(cells.some((c) => c.events > 0) && cells.some((c) => c.events === 0),
        'the demo month should have days with and without events');
      const problems = [];
      for (const cell of cells) {
        if (cell.shown !== cell.events > 0) {
          problems.push(`day ${cell.day} with ${cell.events} events is ${cell.shown ? '' : 'not '}listed`);
        }
        const weekday = new Date(Number(year), month, cell.day).toLocaleDateString('en-GB', { weekday: 'long' });
        if (cell.shown && cell.weekday !== `"${weekday}"`) {
          problems.push(`day ${cell.day} is labelled ${cell.weekday}, not ${weekday}`);
        }
      }
      assertNone(problems, `${monthFile} on a phone`);
      await close();

      const scrolling = await openAt(PHONE, demo.outputFolder, scrollingFile);
      await shoot(scrolling.page, template === 'default' ? 'scrolling-phone.png' : `scrolling-phone-${template}.png`);
      await scrolling.close();
    });
  });
}

async function shoot(page, name) {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name), fullPage: true });
}

// The demo calendar's generated pages in headless Chromium: the month drop-down, the
// previous and next links, an event's daily page in the same window and in a pop-up,
// and, over the whole generated folder, no script error and no local link or picture
// that fails to resolve.
//
// Needs QC_CLI (quillion-cli), QC_WORKLOAD (qc_workload, to switch pop-up events on) and
// QC_APP_DIR (the built program folder); CTest sets them. QC_BROWSER_SHOTS=<folder> also
// saves screenshots of a month, a scrolling and a daily page there.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { required, makeDemo, launchChromium } = require('./demo_calendar.js');

const workloadPath = required('QC_WORKLOAD');
const shotsDir = process.env.QC_BROWSER_SHOTS || '';

// The calendar's default navigation texts (link titles, or alt texts of their pictures).
const PREV = 'Previous Month';
const NEXT = 'Next Month';
const CALENDAR = 'Calendar View';
const SCROLLING = 'Scrolling View';
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
  'September', 'October', 'November', 'December'];
// A daily page's file name: prefix, mmddyyyy, extension, and perhaps an event's anchor.
const DAILY_PAGE = /^[a-z0-9]+\d{8}\.[a-z]+(#\d+)?$/i;

let demo;
let outputFolder = '';
let initialPage = '';
let browser;

// A browser context whose pages (pop-ups included) record every script error, console
// error and failed request in errors.
async function watchedContext() {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  const errors = [];
  context.on('page', (page) => {
    page.on('pageerror', (e) => errors.push(`${page.url()}: script error: ${e.message}`));
    page.on('console', (m) => {
      // A resource that fails to load is reported with its address by requestfailed.
      if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) {
        errors.push(`${page.url()}: console: ${m.text()}`);
      }
    });
    page.on('requestfailed', (r) => errors.push(`${page.url()}: failed to load ${r.url()}`));
    page.setDefaultTimeout(15000);
  });
  return { context, errors };
}

// Fails with the distinct problems, the first few listed.
function assertClean(errors) {
  const problems = [...new Set(errors)];
  const shown = problems.slice(0, 25).join('\n') + (problems.length > 25 ? '\n...' : '');
  assert.equal(problems.length, 0, `${problems.length} problems:\n${shown}`);
}

async function open(context, fileName) {
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(outputFolder, fileName)).href);
  return page;
}

function currentFile(page) {
  return path.basename(decodeURIComponent(new URL(page.url()).pathname));
}

// The drop-down's months: text, page (none for the month shown) and which one is shown.
async function monthChoices(page) {
  const options = await page.locator('select[name="select1"] option').evaluateAll((list) =>
    list.map((o) => ({ text: o.textContent.trim(), value: o.getAttribute('value'), selected: o.selected })));
  assert.ok(options.length > 1, `${currentFile(page)} has no month drop-down`);
  const shown = options.findIndex((o) => o.selected);
  assert.notEqual(shown, -1, `${currentFile(page)}: no month is selected`);
  return { options, shown };
}

// A navigation item in text form (title) or picture form (alt).
function navLink(page, text) {
  return page.locator(`a[title="${text}"], a:has(> img[alt="${text}"])`);
}

async function shoot(page, name) {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name), fullPage: true });
}

// Loads every page of the output folder and checks that no script fails and that every
// local link, drop-down entry, picture and background resolves, anchors included.
async function checkWholeFolder() {
  const { context, errors } = await watchedContext();
  const files = fs.readdirSync(outputFolder).filter((f) => /\.html?$/i.test(f)).sort();
  const anchors = new Map();
  const references = [];
  const inspect = async (page, file) => {
    await page.goto(pathToFileURL(path.join(outputFolder, file)).href);
    const found = await page.evaluate(() => ({
      links: [...document.querySelectorAll('a[href]')].map((a) => a.getAttribute('href')),
      options: [...document.querySelectorAll('option[value]')].map((o) => o.getAttribute('value')),
      images: [...document.images].map((i) => ({ src: i.getAttribute('src'), ok: i.complete && i.naturalWidth > 0 })),
      backgrounds: [...document.querySelectorAll('[background]')].map((e) => e.getAttribute('background')),
      anchors: [...document.querySelectorAll('a[name]')].map((a) => a.getAttribute('name')),
    }));
    anchors.set(file, new Set(found.anchors));
    for (const image of found.images) {
      if (!image.ok) errors.push(`${file}: picture ${image.src} does not show`);
    }
    for (const ref of [...found.links, ...found.options, ...found.images.map((i) => i.src), ...found.backgrounds]) {
      references.push({ file, ref });
    }
  };
  // A few tabs share the pages out; loading one at a time mostly waits.
  let next = 0;
  await Promise.all([0, 1, 2].map(async () => {
    const page = await context.newPage();
    while (next < files.length) await inspect(page, files[next++]);
  }));
  await context.close();

  let local = 0;
  for (const { file, ref } of references) {
    let target = ref.trim();
    if (/^(https?|mailto|ftp):/i.test(target)) continue;
    if (/^javascript:/i.test(target)) {
      const popUp = /^javascript:dispEvent\('([^']*)','(\d{8})'\)$/.exec(target);
      if (/^javascript:closewindow\(\)$/.test(target)) continue;
      if (!popUp) {
        errors.push(`${file}: unexpected script link ${ref}`);
        continue;
      }
      target = popUp[1];
    }
    ++local;
    const [name, fragment] = target.split('#');
    const targetFile = name === '' ? file : name;
    if (!fs.existsSync(path.join(outputFolder, targetFile))) {
      errors.push(`${file}: ${ref} points to a missing file`);
    } else if (fragment !== undefined && anchors.has(targetFile) && !anchors.get(targetFile).has(fragment)) {
      errors.push(`${file}: ${ref} points to a missing anchor`);
    }
  }
  return { files: files.length, local, errors };
}

before(async () => {
  demo = makeDemo();
  ({ outputFolder, initialPage } = demo);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (demo) demo.remove();
});

test('the month and scrolling pages show the current month and their drop-downs change it', async () => {
  const { context, errors } = await watchedContext();
  const start = await open(context, path.basename(initialPage));
  const scrollingPage = await navLink(start, SCROLLING).first().getAttribute('href');
  const now = new Date();
  // Each kind of page chooses among the pages of its own kind.
  for (const [fileName, kind] of [[path.basename(initialPage), /^[a-z0-9]+\d{6}\.htm$/],
    [scrollingPage, /^[a-z0-9]+\d{6}s\.htm$/]]) {
    const page = await open(context, fileName);
    const { options, shown } = await monthChoices(page);
    assert.equal(options[shown].text, `${MONTHS[now.getMonth()]} ${now.getFullYear()}`);
    assert.equal(options[shown].value, null, 'the month on display must not be a choice');
    for (const o of options) if (o.value !== null) assert.match(o.value, kind);

    // The first and the last month of the window, each chosen from the page before.
    for (const index of [0, options.length - 1]) {
      const { options: here } = await monthChoices(page);
      await Promise.all([
        page.waitForURL((url) => url.pathname.endsWith(`/${here[index].value}`)),
        page.locator('select[name="select1"]').selectOption({ index }),
      ]);
      const after = await monthChoices(page);
      assert.equal(after.shown, index);
      assert.equal(after.options[index].text, options[index].text);
    }
  }
  assertClean(errors);
  await context.close();
});

test('next and previous links walk every month of the window in order', async () => {
  const { context, errors } = await watchedContext();
  const page = await open(context, path.basename(initialPage));
  const { options } = await monthChoices(page);
  const last = options.length - 1;
  for (const [step, text] of [[+1, NEXT], [-1, PREV]]) {
    const visited = [];
    for (;;) {
      const { shown } = await monthChoices(page);
      visited.push(shown);
      const link = navLink(page, text);
      if ((await link.count()) === 0) break;
      const expected = (await monthChoices(page)).options[shown + step].value;
      assert.equal(await link.first().getAttribute('href'), expected);
      await Promise.all([page.waitForURL((url) => url.pathname.endsWith(`/${expected}`)), link.first().click()]);
    }
    // Walking stops only at the window's end, one month at a time.
    assert.equal(visited.at(-1), step > 0 ? last : 0);
    for (let i = 1; i < visited.length; ++i) assert.equal(visited[i], visited[i - 1] + step);
  }
  assertClean(errors);
  await context.close();
});

test('an event opens its daily page, which leads back to its month', async () => {
  const { context, errors } = await watchedContext();
  const page = await open(context, path.basename(initialPage));
  await shoot(page, 'month.png');
  const monthFile = currentFile(page);
  const hrefs = await page.locator('td a[href]').evaluateAll((all) => all.map((a) => [a.getAttribute('href'), a.getAttribute('title')]));
  const event = hrefs.find(([href]) => DAILY_PAGE.test(href) && !href.includes('#'));
  assert.ok(event, 'the start page links no event to a daily page');
  const [dailyFile, title] = event;

  await Promise.all([page.waitForURL((url) => url.pathname.endsWith(`/${dailyFile}`)),
    page.locator(`a[href="${dailyFile}"]`).first().click()]);
  assert.ok((await page.locator('a[name]').count()) > 1, 'the daily page has no event anchors');
  const eventName = title.replace(/ \(.*\)$/, '');
  assert.ok((await page.textContent('body')).includes(eventName), `${dailyFile} does not name ${eventName}`);
  await shoot(page, 'daily.png');

  await Promise.all([page.waitForURL((url) => url.pathname.endsWith(`/${monthFile}`)),
    page.locator(`a[href="${monthFile}"]`).first().click()]);
  assert.ok((await page.locator(`a[href="${dailyFile}"]`).count()) > 0);

  const scrolling = await navLink(page, SCROLLING).first().getAttribute('href');
  const scroll = await open(context, scrolling);
  await shoot(scroll, 'scrolling.png');
  assertClean(errors);
  await context.close();
});

test('every page of the folder loads without script errors and all its local links resolve', async () => {
  const { files, local, errors } = await checkWholeFolder();
  assert.ok(files > 26, `only ${files} pages were generated`);
  assert.ok(local > files, `only ${local} local references were found`);
  assertClean(errors);
});

test('with pop-up events an event opens its daily page in a pop-up that closes itself', async () => {
  demo.run(workloadPath, 'set', demo.project, 'pref general', 'pop up events', '-1');
  assert.ok(demo.generate() > 0, 'switching to pop-up events rewrote no page');

  const { context, errors } = await watchedContext();
  const page = await open(context, path.basename(initialPage));
  const popUpLinks = await page.locator('a[href^="javascript:dispEvent("]').evaluateAll((all) =>
    all.map((a) => a.getAttribute('href')));
  assert.ok(popUpLinks.length > 0, 'the start page has no pop-up event links');
  // A day's later events open the daily page at their own anchor: take one when there is.
  const href = popUpLinks.find((h) => h.includes('#')) || popUpLinks[0];
  const [, target] = /dispEvent\('([^']*)'/.exec(href);
  const [dailyFile, anchor] = target.split('#');

  const [popUp] = await Promise.all([page.waitForEvent('popup'),
    page.locator(`a[href="${href}"]`).first().click()]);
  await popUp.waitForLoadState();
  assert.equal(currentFile(popUp), dailyFile);
  assert.equal(currentFile(page), path.basename(initialPage), 'the month page must stay in its window');
  if (anchor) assert.equal(await popUp.locator(`a[name="${anchor}"]`).count(), 1);
  // A pop-up offers no calendar view; its exit closes it.
  assert.equal(await navLink(popUp, CALENDAR).count(), 0);
  await Promise.all([
    popUp.waitForEvent('close', { timeout: 5000 }).catch(() => assert.fail(
      `the pop-up did not close:\n${errors.join('\n')}`)),
    popUp.locator('a[href="javascript:closewindow()"]').first().click()]);
  assertClean(errors);
  await context.close();

  const folder = await checkWholeFolder();
  assertClean(folder.errors);
});

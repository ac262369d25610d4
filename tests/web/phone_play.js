// A game played on a phone held sideways with a finger alone: every amount typed on the game's own keys, never
// a key of a physical keyboard. A deposit of 1,250.50, a withdrawal, one at the ATM, a car, a buy whose box
// comes with its default selected, a police stop with a bribe refused and one taken, and a Run & Toss of part
// of the stash on the next stop. Used by browser_test.js, which hands over its helpers.
'use strict';
const path = require('path');

async function playPhone(browser, url, outDir, h) {
  const {ask, screen, field, boxes, waitFor, waitScreen, sleep, check, step, watch, setCurrent} = h;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  setCurrent(page);
  watch(page, 'phone play');
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
  });
  await page.goto(url, {waitUntil: 'load'});
  await waitScreen(page, 'rm_login');
  // Nothing but the finger: any key the page hears fails the play.
  await page.evaluate(() => {
    window.zv_keys_heard = 0;
    window.addEventListener('keydown', () => { window.zv_keys_heard += 1; }, true);
  });
  check(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'the phone has no coarse pointer');
  await sleep(1500);

  // A finger's tap at a point of the game's screen.
  const tapAt = async (x, y) => {
    const b = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return {left: r.left, top: r.top, sx: r.width / 960, sy: r.height / 640};
    });
    await page.touchscreen.touchStart(b.left + x * b.sx, b.top + y * b.sy);
    await sleep(100);
    await page.touchscreen.touchEnd();
    await sleep(150);
  };
  const centre = (where) => {
    const [x, y, w, hh] = where.split(' ').map(Number);
    return [x + w / 2, y + hh / 2];
  };
  const tap = async (kind, k = 1) => {
    const where = await waitFor(`${kind} on ${await screen(page)}`, () => ask(page, 'zv_page_find', kind, k), 10);
    await tapAt(...centre(where));
    await sleep(250);
  };
  // The box on screen: its kind, the keys it shows (amount, text or none), whether its field is selected.
  const box = async () => {
    const b = await ask(page, 'zv_page_box');
    if (!b) return null;
    const [kind, keys, selected, ...rest] = b.split('|');
    return {kind, keys, selected: selected === '1', field: rest.join('|')};
  };
  const tapKey = async (label) => {
    const where = await waitFor(`the box's ${label}`, () => ask(page, 'zv_page_box_key', label), 10);
    await tapAt(...centre(where));
  };
  // An amount box opened by a finger shows the keypad; the amount is tapped in and OK taps it through.
  const amount = async (keys, shot) => {
    const b = await waitFor('an amount box with its keys', async () => {
      const b = await box();
      return b && b.kind !== 'message' ? b : null;
    }, 10);
    check(b.keys === 'amount', `an amount box showed the keys ${b.keys}`);
    if (shot) await page.screenshot({path: path.join(outDir, shot)});
    for (const k of keys) await tapKey(k);
    const typed = (await box()).field;
    await tapKey('OK');
    await sleep(400);
    return {opened: b, typed};
  };
  // Each message box that opens is read, then closed with a tap on its OK.
  const closeMessages = async (settle = 900) => {
    const texts = [];
    await sleep(settle);
    for (let b = await box(); b && b.kind === 'message'; b = await box()) {
      texts.push((await boxes(page)).last.replace(/^message: /, ''));
      await tapKey('OK');
      await sleep(500);
    }
    return texts;
  };
  const num = async (name) => Number(await field(page, name));

  step('phone play: a new game with the finger');
  await tap('But_New_Game');
  await waitScreen(page, 'rm_main_cities');
  await closeMessages();

  step('phone play: the bank');
  await tap('But_Bank');
  await waitScreen(page, 'rm_bank');
  const cash0 = await num('cash');
  await tap('But_Deposit');
  const deposit = await amount(['1', ',', '2', '5', '0', '.', '5', '0'], 'phone-keys-amount.png');
  check(deposit.typed === '1,250.50', `the deposit was typed as ${deposit.typed}`);
  await closeMessages();
  check(await num('banked') === 1250.5, `banked ${await field(page, 'banked')} after depositing 1,250.50`);
  check(await num('cash') === cash0 - 1250.5, `cash ${await field(page, 'cash')} after depositing 1,250.50`);
  await tap('But_Withdrawal');
  await amount(['2', '5', '0']);
  await closeMessages();
  check(await num('banked') === 1000.5, `banked ${await field(page, 'banked')} after withdrawing 250`);

  step('phone play: the ATM');
  await tap('But_ATM');
  await waitScreen(page, 'rm_atm');
  await tap('But_ATM_Withdrawal');
  await amount(['1', '0', '0']);
  await closeMessages();
  check(await num('banked') === 900.5, `banked ${await field(page, 'banked')} after the ATM's 100`);
  await tap('But_Back');
  await waitFor('the way out of the ATM', async () => (await screen(page)) !== 'rm_atm', 10);
  if ((await screen(page)) === 'rm_bank') await tap('But_Street');
  await waitScreen(page, 'rm_main_cities');

  step('phone play: a car and a buy');
  await tap('But_Wheels');
  await waitScreen(page, 'rm_wheels');
  await tapAt(600, 433);  // the Beater Hatchback
  await sleep(300);
  await tap('But_Store_Buy');
  await closeMessages();
  check(await num('transport_id') > 0, 'no car bought');
  await tap('But_Street');
  await waitScreen(page, 'rm_main_cities');
  await tap('But_Switch');
  await waitScreen(page, 'rm_main_counties');
  await tap('But_Cnty1');
  await waitFor('arrival in Humboldt Co.', async () => (await field(page, 'cur_cty')) === 'Humboldt Co.', 20);
  await closeMessages(1500);
  await tapAt(450, 102);  // the first strain on the list
  await sleep(300);
  await tap('But_Buy');
  const bought = await waitFor('the buy box', async () => {
    const b = await box();
    return b && b.kind !== 'message' ? b : null;
  }, 10);
  check(bought.keys === 'amount' && bought.selected && bought.field !== '',
        `the buy box came up as ${JSON.stringify(bought)}, not with its default selected on the keypad`);
  await page.screenshot({path: path.join(outDir, 'phone-keys-default-selected.png')});
  await tapKey('5');
  check((await box()).field === '5', `the first key did not replace the default: ${(await box()).field}`);
  await tapKey('OK');
  await closeMessages();
  check(await num('stash') === 5, `stash ${await field(page, 'stash')} after buying 5`);

  // Trips until the police stop the car: the road's roll is forced, as the script runner does.
  const tripToThePolice = async () => {
    for (let tries = 0; tries < 4 && (await screen(page)) !== 'rm_cops'; ++tries) {
      const north = (await screen(page)) === 'rm_main_counties';
      await tap('But_Switch');
      await waitScreen(page, north ? 'rm_main_cities' : 'rm_main_counties');
      if ((await num('day')) >= 3) await ask(page, 'zv_page_force', '2');
      await tap(north ? 'But_City1' : 'But_Cnty1');
      await sleep(1500);
      if ((await screen(page)) !== 'rm_cops') await closeMessages();
    }
    await waitScreen(page, 'rm_cops');
    await sleep(1500);
  };

  step('phone play: a bribe refused, then one taken');
  await tripToThePolice();
  let cash = await num('cash');
  await tap('But_Bribe_Cops');
  await amount(['1', '0', '0']);
  await closeMessages(1500);
  check(await num('cash') === cash, `a refused bribe cost ${cash - await num('cash')}`);
  await tap('But_Continue');
  await sleep(1500);
  await waitScreen(page, 'rm_cops');
  await tap('But_Bribe_Cops');
  await amount(['6', '0', '0'], 'phone-keys-bribe.png');
  await closeMessages(1500);
  check(await num('cash') === cash - 600, `cash ${await num('cash')} after a bribe of 600 from ${cash}`);
  await tap('But_Continue');
  await waitFor('the road again', async () => (await screen(page)) !== 'rm_cops', 15);
  await closeMessages();

  step('phone play: Run & Toss');
  await tripToThePolice();
  await tap('But_Run_and_Toss');
  await amount(['2']);
  await closeMessages(2500);
  check(await num('stash') === 3, `stash ${await field(page, 'stash')} after tossing 2 of 5`);
  await page.screenshot({path: path.join(outDir, 'phone-run-and-toss.png')});

  check(await page.evaluate(() => window.zv_keys_heard) === 0, 'the phone play pressed a physical key');
  await context.close();
}

module.exports = {playPhone};

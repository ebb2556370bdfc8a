// The web build in a real browser: it loads, a tap buys a car, the car is still there
// after a reload (the save went to IndexedDB), and the page shows the game.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, openPhonePage, url, centreOf, setting, waitForObject, waitForSaveStored } from "./browser.mjs";

const buyButton = "Canvas/MainPanel/BtnCreate";

function carsOnBoard(stored) {
    if (!stored) return 0;
    return Object.values(JSON.parse(stored)).filter((place) => place.PlaneLevel > 0).length;
}

// Distinct colours in a PNG, counted by the page itself (no image library needed).
async function distinctColours(page, png) {
    return page.evaluate(async (base64) => {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 97) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        return { colours: colours.size, width: image.width, height: image.height };
    }, Buffer.from(png).toString("base64"));
}

test("a car bought in the browser is still there after a reload", async () => {
    const { browser, close } = await launchBrowser();
    try {
        const { page, log } = await openPhonePage(browser);
        await page.goto(url, { waitUntil: "load" });
        await waitForObject(page, buyButton, log);
        await waitForSaveStored(page);
        const before = carsOnBoard(await setting(page, "PPKey_ParkingPlaceInfoDic"));

        const button = await centreOf(page, buyButton);
        await page.touchscreen.tap(button.x, button.y);
        // The purchase is saved when the player leaves, as on a phone: hide the tab.
        await page.waitForFunction(() => true);
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await page.evaluate(() => {
            Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
            Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
            document.dispatchEvent(new Event("visibilitychange"));
        });
        await waitForSaveStored(page);
        const bought = carsOnBoard(await setting(page, "PPKey_ParkingPlaceInfoDic"));
        assert.equal(bought, before + 1, `the tap bought no car; the page said:\n${log.slice(-20).join("\n")}`);

        await page.reload({ waitUntil: "load" });
        await waitForObject(page, buyButton, log);
        assert.equal(carsOnBoard(await setting(page, "PPKey_ParkingPlaceInfoDic")), bought,
                     "the bought car did not survive the reload");

        const shot = await page.screenshot({ type: "png" });
        const folder = process.env.TIDEWELL_SHOTS;
        if (folder) {
            mkdirSync(folder, { recursive: true });
            await page.screenshot({ path: join(folder, "web-main.png") });
        }
        const { colours, width, height } = await distinctColours(page, shot);
        assert.deepEqual([width, height], [1080, 1920]);
        assert.ok(colours > 50, `the screenshot is nearly blank (${colours} colours)`);
    } finally {
        await close();
    }
});

test("a second tab waits until the first one closes, so the two never overwrite one save", async () => {
    const { browser, close } = await launchBrowser();
    try {
        const first = await openPhonePage(browser);
        await first.page.goto(url, { waitUntil: "load" });
        await waitForObject(first.page, buyButton, first.log);

        const second = await openPhonePage(browser);
        await second.page.goto(url, { waitUntil: "load" });
        await second.page.waitForFunction(() => document.getElementById("percent").textContent.includes("另一个标签页"));
        assert.equal(await second.page.evaluate(() => typeof Module.calledRun), "undefined", "the second tab started");

        await first.page.close();
        await waitForObject(second.page, buyButton, second.log);
    } finally {
        await close();
    }
});

test("broken data stops the page with the line that names the document", async () => {
    const { browser, close } = await launchBrowser();
    try {
        const { page } = await openPhonePage(browser);
        // Spoils one shipped document in the page's file system just before main runs.
        await page.evaluateOnNewDocument(() => {
            let module;
            Object.defineProperty(window, "Module", {
                configurable: true,
                get: () => module,
                set: (value) => {
                    module = value;
                    const started = value.onRuntimeInitialized;
                    value.onRuntimeInitialized = () => {
                        module.FS.writeFile("/assets/Datas/CarData.json", "{ not json");
                        if (started) started();
                    };
                },
            });
        });
        await page.goto(url, { waitUntil: "load" });
        await page.waitForFunction(() => getComputedStyle(document.getElementById("stopped")).display !== "none");
        const reason = await page.evaluate(() => document.getElementById("reason").textContent);
        assert.match(reason, /cannot start: .*CarData/);
    } finally {
        await close();
    }
});
